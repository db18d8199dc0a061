/*
 * Converts single JSON values into C++ scalars and builds the dotted key paths used in messages.
 * Each read tests the value's type first and writes its output only on success, so a caller that
 * gets false still holds the old value.
 */
#include "engine/json/JsonFill.h"

#include <cmath>
#include <limits>

namespace rp {

bool JsonFill::read(bool& out, const nlohmann::json& value) {
  if (!value.is_boolean()) return false;
  out = value.get<bool>();
  return true;
}

bool JsonFill::read(std::int32_t& out, const nlohmann::json& value) {
  // A number with a fraction or an exponent is not an integer, even when it is whole.
  if (value.is_number_unsigned()) {
    // Non-negative integers parse as unsigned, so they are compared as unsigned before any
    // narrowing: 3000000000 is refused instead of turning negative.
    const auto n = value.get<std::uint64_t>();
    if (n > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return false;
    out = static_cast<std::int32_t>(n);
    return true;
  }
  if (!value.is_number_integer()) return false;
  const auto n = value.get<std::int64_t>();
  if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max())
    return false;
  out = static_cast<std::int32_t>(n);
  return true;
}

bool JsonFill::read(double& out, const nlohmann::json& value) {
  if (!value.is_number()) return false;
  const double n = value.get<double>();
  if (!std::isfinite(n)) return false;
  out = n;
  return true;
}

bool JsonFill::read(float& out, const nlohmann::json& value) {
  double n = 0.0;
  // A double such as 1e39 is finite but beyond float's largest value, about 3.4e38, so it needs
  // this second test.
  if (!read(n, value) || std::fabs(n) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(n);
  return true;
}

bool JsonFill::read(std::string& out, const nlohmann::json& value) {
  if (!value.is_string()) return false;
  out = value.get<std::string>();
  return true;
}

std::string JsonFill::member(const std::string& path, const std::string& key) {
  return path.empty() ? key : path + "." + key;
}

}  // namespace rp

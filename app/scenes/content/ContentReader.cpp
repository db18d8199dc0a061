/*
 * Turns loosely typed JSON values into checked C++ values, falling back to the caller's default
 * whenever a key is absent or its value is unusable. The getters first ask contains(), which is
 * also false when j is not an object, so the const operator[] after it does not meet a missing
 * key. Absence is silent, while a bad value is logged. A document starts as text from ReadFile,
 * passes through ParseObject, and is then read key by key.
 */
#include "app/scenes/content/ContentReader.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/log/Debug.h"

namespace rp {

ContentReader::ContentReader(std::string source, std::string where)
    : source_(std::move(source)), where_(std::move(where)) {}

void ContentReader::warn(const std::string& what) const {
  Debug::LogWarning(source_ + ", " + where_ + ": " + what);
}

void ContentReader::refuse(const std::string& what) const {
  Debug::LogError(source_ + ", " + where_ + ": " + what);
}

// The pointer aims into j itself, so it is valid only while that document lives and stays
// unchanged.
const ContentReader::Json* ContentReader::object(const Json& j, const char* key) const {
  if (!j.contains(key)) return nullptr;
  if (j[key].is_object()) return &j[key];
  refuse(std::string(key) + " should be an object; using the defaults");
  return nullptr;
}

const ContentReader::Json* ContentReader::list(const Json& j, const char* key) const {
  if (!j.contains(key)) return nullptr;
  if (j[key].is_array()) return &j[key];
  refuse(std::string(key) + " should be a list; using the defaults");
  return nullptr;
}

// Logs and hands the fallback back, so a getter can report and return in one statement. The
// template can be defined here because it is private and its callers are all in this file.
template <class T>
T ContentReader::rejected(const char* key, const std::string& expected, T fallback) const {
  warn(std::string(key) + " should be " + expected + "; using the default");
  return fallback;
}

int ContentReader::integer(const Json& j, const char* key, int fallback, int lo, int hi) const {
  if (!j.contains(key)) return fallback;
  const Json& v = j[key];
  if (!v.is_number()) return rejected(key, "a number", fallback);
  const double d = v.get<double>();
  // Checked as a double before the cast, because converting a double outside int's range is
  // undefined; the negated form also turns away NaN.
  if (!(d >= lo && d <= hi))
    return rejected(key, "between " + std::to_string(lo) + " and " + std::to_string(hi), fallback);
  // Drops the fraction: with 0 to 3 allowed, 2.7 passes and becomes 2.
  return static_cast<int>(d);
}

float ContentReader::number(const Json& j, const char* key, float fallback, float lo, float hi) const {
  if (!j.contains(key)) return fallback;
  const Json& v = j[key];
  if (!v.is_number()) return rejected(key, "a number", fallback);
  const double d = v.get<double>();
  if (!(d >= lo && d <= hi)) return rejected(key, fmt::format("between {:g} and {:g}", lo, hi), fallback);
  return static_cast<float>(d);
}

bool ContentReader::flag(const Json& j, const char* key, bool fallback) const {
  if (!j.contains(key)) return fallback;
  if (!j[key].is_boolean()) return rejected(key, "true or false", fallback);
  return j[key].get<bool>();
}

std::string ContentReader::text(const Json& j, const char* key, const std::string& fallback) const {
  if (!j.contains(key) || j[key].is_null()) return fallback;
  if (!j[key].is_string()) return rejected(key, "a text", fallback);
  return j[key].get<std::string>();
}

Color ContentReader::colour(const Json& j, const char* key, Color fallback) const {
  const std::string hex = text(j, key, "");
  if (hex.empty()) return fallback;
  if (auto c = Color::FromHex(hex)) return *c;
  return rejected(key, "a colour like #RRGGBB", fallback);
}

std::vector<Color> ContentReader::colours(const Json& j, const char* key, std::size_t count,
                                          const std::vector<Color>& fallback) const {
  if (!j.contains(key)) return fallback;
  const Json& v = j[key];
  if (!v.is_array() || v.size() != count)
    return rejected(key, "a list of " + std::to_string(count) + " colours", fallback);
  std::vector<Color> out;
  for (const Json& c : v) {
    const auto parsed = c.is_string() ? Color::FromHex(c.get<std::string>()) : std::nullopt;
    if (!parsed) return rejected(key, "a list of colours like #RRGGBB", fallback);
    out.push_back(*parsed);
  }
  return out;
}

Vector3 ContentReader::point(const Json& j, const char* key, const Vector3& fallback, float limit) const {
  if (!j.contains(key)) return fallback;
  const Json& v = j[key];
  if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
    return rejected(key, "[x, y, z]", fallback);
  const Vector3 p(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
  // NaN needs its own test because comparing its length with the limit is false. The limit is on
  // distance, not on each axis: with 1000, [800, 0, 700] is about 1063 away and is refused.
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z) || glm::length(p) > limit)
    return rejected(key, "a point within reach", fallback);
  return p;
}

std::string ContentReader::ReadFile(const std::filesystem::path& path, std::size_t maxBytes,
                                    const std::string& source) {
  std::error_code ec;
  // The error_code form reports a missing file through ec instead of throwing, and asking the size
  // first keeps an oversized file from being read into memory.
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return {};
  if (size > maxBytes) {
    Debug::LogError(source + ": " + path.string() + " is too large to be content");
    return {};
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::optional<ContentReader::Json> ContentReader::ParseObject(const std::string& text, std::size_t maxBytes,
                                                              const std::string& source,
                                                              const std::string& name,
                                                              const std::string& consequence) {
  const auto fail = [&](const char* problem) {
    Debug::LogError(source + ": " + name + problem + consequence);
    return std::nullopt;
  };
  if (text.empty()) return fail(" is missing or unreadable");
  // Checked here as well, since text can reach this function without passing through ReadFile.
  if (text.size() > maxBytes) return fail(" is too large");
  // With exceptions off, a syntax error comes back as a discarded value.
  Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return fail(" is not a JSON object");
  return doc;
}

}  // namespace rp

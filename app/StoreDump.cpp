/*
 * Turns saved keys into JSON text and back. Each value is written with its type beside it, because
 * JSON alone would not tell an int 3 from a float 3, and the reader picks the stored type by that
 * name. Reading is all or nothing: one entry that does not fit refuses the whole dump.
 */
#include "app/StoreDump.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/store/SettingsStore.h"

namespace rp {

std::string DumpStoreAsJson(const std::map<std::string, SettingsStore::Value>& entries) {
  // The ordered form keeps insertion order, so "type" stands before "value" and the keys follow
  // the map's sorting.
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const auto& [key, value] : entries) {
    nlohmann::ordered_json entry;
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
      entry["type"] = "int";
      entry["value"] = *i;
    } else if (const auto* f = std::get_if<float>(&value)) {
      entry["type"] = "float";
      // The shortest text that reads back as the same float: 2.9, not 2.9000000953674316.
      char text[32];
      // No terminator is written, so the text is cut at the returned end. 32 characters are ample
      // for the shortest form of a float, such as -1.1754944e-38.
      auto end = std::to_chars(text, text + sizeof text, *f).ptr;
      entry["value"] = std::stod(std::string(text, end));
    } else {
      entry["type"] = "string";
      entry["value"] = std::get<std::string>(value);
    }
    out[key] = std::move(entry);
  }
  // Replace rather than fail on text that is not valid UTF-8.
  return out.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

namespace {

std::optional<SettingsStore::Value> ParseEntry(const nlohmann::json& entry) {
  if (!entry.is_object()) return std::nullopt;
  const auto type = entry.find("type");
  const auto value = entry.find("value");
  // Both members must be there; a missing "value" is refused, while a null one is left for the
  // float case to judge.
  if (type == entry.end() || value == entry.end() || !type->is_string()) return std::nullopt;
  if (*type == "int") {
    // 3.0 is a floating-point number to the parser and is refused for an int.
    if (!value->is_number_integer()) return std::nullopt;
    const auto n = value->get<std::int64_t>();
    // Tested in 64 bits before narrowing: 2147483648 is refused here, where the cast would have
    // turned it negative.
    if (n < INT32_MIN || n > INT32_MAX) return std::nullopt;
    return SettingsStore::Value(static_cast<std::int32_t>(n));
  }
  if (*type == "float") {
    // A float that was not a number is dumped as null.
    if (value->is_null()) return SettingsStore::Value(std::numeric_limits<float>::quiet_NaN());
    // Whole numbers pass as well, so a float edited by hand to 3 is accepted.
    if (!value->is_number()) return std::nullopt;
    return SettingsStore::Value(static_cast<float>(value->get<double>()));
  }
  if (*type == "string" && value->is_string()) return SettingsStore::Value(value->get<std::string>());
  // Reached by an unknown type name and by a "string" whose value is something else.
  return std::nullopt;
}

}  // namespace

std::optional<SettingsStore::Entries> ParseStoreDump(std::string_view json, std::string& error) {
  const nlohmann::json dump = nlohmann::json::parse(json, nullptr, false);
  if (dump.is_discarded() || !dump.is_object()) {
    error = "the saved keys are not a JSON object";
    return std::nullopt;
  }
  SettingsStore::Entries entries;
  for (const auto& [key, entry] : dump.items()) {
    const auto value = ParseEntry(entry);
    if (!value) {
      // The message names the offending key, so that it can be found in a long dump.
      error = "the saved key \"" + key + "\" is not {\"type\": int|float|string, \"value\": ...}";
      return std::nullopt;
    }
    entries.emplace(key, *value);
  }
  return entries;
}

}  // namespace rp

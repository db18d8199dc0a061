#include "app/StoreDump.h"

#include <charconv>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/store/SettingsStore.h"

namespace rp {

std::string DumpStoreAsJson(const std::map<std::string, SettingsStore::Value>& entries) {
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

}  // namespace rp

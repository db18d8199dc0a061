#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/store/SettingsStore.h"

namespace rp {

// Every saved key as one JSON object: {"key": {"type": "int", "value": 3}, ...}, keys in order.
std::string DumpStoreAsJson(const std::map<std::string, SettingsStore::Value>& entries);

// The keys of such a dump, or nothing (with why in `error`) when the text is not one.
std::optional<SettingsStore::Entries> ParseStoreDump(std::string_view json, std::string& error);

}  // namespace rp

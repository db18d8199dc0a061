#pragma once

#include <map>
#include <string>

#include "engine/store/SettingsStore.h"

namespace rp {

// Every saved key as one JSON object: {"key": {"type": "int", "value": 3}, ...}, keys in order.
std::string DumpStoreAsJson(const std::map<std::string, SettingsStore::Value>& entries);

}  // namespace rp

#pragma once

#include <string>

namespace rp {

class SettingsStore;

// Every saved key as one JSON object: {"key": {"type": "int", "value": 3}, ...}, keys in order.
std::string DumpStoreAsJson(const SettingsStore& store);

}  // namespace rp

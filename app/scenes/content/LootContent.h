#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace rp {

// Where chests may turn up on the field and how many boss portraits the menu's row holds, read from
// assets/battle/loot.json. Anything unreadable is logged and the default kept.
struct LootContent {
  std::vector<Vector3> chestPoints{Vector3(4.0f, -0.8f, 12.0f), Vector3(10.0f, -0.8f, 27.0f),
                                   Vector3(16.0f, -0.8f, 15.0f), Vector3(7.0f, -0.8f, 21.0f)};
  int bossPortraits = 8;

  static LootContent Load(const std::filesystem::path& file);
  static LootContent Parse(const std::string& json);
};

}  // namespace rp

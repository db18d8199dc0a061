#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "engine/core/Math.h"

namespace rp {

// The tower sites and kinds, read from assets/defenders/towers.json: where the four sites stand beside
// the castle wall, and each kind's name, gold price and numbers (the healing kind's interval, the arrow
// tower's shots, the gold kind's pay). Anything unreadable is logged and the default kept.
struct TowerContent {
  static constexpr std::size_t kSites = 4;

  struct Kind {
    std::string name;
    int price = 0;
    // Seconds between the kind's actions.
    float interval = 1.0f;
  };

  // Two by the wall and two out on the flanks, clear of the road and of the lines' buttons.
  std::array<Vector3, kSites> sites{Vector3(-12.0f, -0.8f, 9.5f), Vector3(0.5f, -0.65f, 6.5f),
                                    Vector3(0.5f, -0.6f, 35.5f), Vector3(-12.0f, -0.8f, 32.5f)};
  // By the kind's id: 0 healing, 1 arrows, 2 gold.
  Kind healing{"Healing shrine", 400, 6.0f};
  Kind arrows{"Arrow tower", 600, 1.0f};
  Kind gold{"Gold tower", 250, 5.0f};
  int arrowDamage = 30;
  float arrowRange = 22.0f;
  int goldAmount = 20;

  static TowerContent Load(const std::filesystem::path& dir);
  // From the document's text (empty: the document is missing).
  static TowerContent Parse(const std::string& json);
};

}  // namespace rp

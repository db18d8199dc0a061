#pragma once

#include <vector>

#include "engine/Engine.h"

namespace rp {

class Boss;

// One level definition: its waves of enemy groups and its bosses.
struct Quest {
  // Boss template spawned for every boss appearance; may be empty when there is no boss.
  Ref<rp::Boss> BossPrefab;
  int Wave = 0;
  // Bosses in the level (0 for none).
  int Boss = 0;
  // Entry i is the group template spawned as wave i; holds at least `Wave` entries.
  std::vector<Ref<GameObject>> WavePrefabs;
};

}  // namespace rp

#pragma once

#include <vector>

#include "engine/Engine.h"

namespace rp {

class BossItem;
class PlayerData;

// The row of boss portraits on the menu: one boss every five levels; those the level counter has
// passed are ticked, the next one is highlighted.
class BossItemsWrapper : public Behaviour {
 public:
  static constexpr int kLevelsPerBoss = 5;

  std::vector<Ref<BossItem>> _bossItem;
  Ref<PlayerData> _playerData;

  void Start() override;
};

}  // namespace rp

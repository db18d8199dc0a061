#pragma once

#include "engine/Engine.h"
#include "game/state/DataEvent.h"

namespace rp {

// Holder of the zero-based level counter ("level"); displays show the counter plus one.
class PlayerData : public Behaviour {
 public:
  static Ref<PlayerData> Instance;

  DataEvent LevelChange;
  int level = 0;

  void Awake() override;

  // The director's fixed test level while its switch is on, else the saved counter (not `level`).
  int GetLevel() const;
  // The same rule, for readers that have no holder at hand.
  static int CurrentLevel();
  // Advances `level` by one, raises LevelChange and saves the field.
  void SetLevel();
};

}  // namespace rp

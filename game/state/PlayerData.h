#pragma once

#include <optional>

#include "engine/Engine.h"
#include "game/state/DataEvent.h"

namespace rp {

// Holder of the zero-based level counter ("level"); displays show the counter plus one.
class PlayerData : public Behaviour {
 public:
  static Ref<PlayerData> Instance;

  // A development switch that stands a fixed level in for the saved counter (the level director's test
  // level), registered by the one who has it.
  class FixedLevel {
   public:
    virtual ~FixedLevel() = default;
    // The level to play instead of the saved one, or none while the switch is off.
    virtual std::optional<int> fixedLevel() const = 0;
  };

  DataEvent LevelChange;
  int level = 0;

  void Awake() override;

  // The registered fixed level while its switch is on, else the saved counter (not `level`).
  int GetLevel() const;
  // The same rule, for readers that have no holder at hand.
  static int CurrentLevel();
  // The level as screens and reports show it: the counter plus one.
  static int DisplayLevel();
  // Advances `level` by one, raises LevelChange and saves the field.
  void SetLevel();

  // `source` must be a behaviour that implements FixedLevel; the first one registered is kept while it
  // lives.
  static void RegisterFixedLevel(Behaviour* source);

 private:
  static Ref<Behaviour> _fixedLevel;
};

}  // namespace rp

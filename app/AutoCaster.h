#pragma once

#include <array>
#include <optional>

#include "engine/core/Math.h"
#include "game/spells/SpellsWrapper.h"

namespace rp {

class Engine;
class GameObject;

// The autoplayer's hand on the spell panel. When a player would reach for a spell (a crowd close to the
// castle, a boss in reach, fallen defenders) and the spell can be paid for, it opens the panel, taps the
// spell and, for the mine and the poison, drags the handle that comes out in front of the nearest group.
// A bomber on its way is tapped as it reaches the attackers. Every tap goes through the input layer.
class AutoCaster {
 public:
  explicit AutoCaster(Engine& engine) : engine_(engine) {}

  // One frame's worth of work; true while a cast or a drag holds the pointer (the caller then leaves it).
  bool step();

  // The spell a player would cast now by index (the one cast least so far among those the battle calls
  // for and the gems allow), or none.
  std::optional<int> choose() const;

 private:
  enum class Phase { Idle, Opening, Dragging, Releasing };

  bool startCast();
  bool placeHandle();
  bool detonateBomber();
  void tap(Vector2 screen);

  Engine& engine_;
  Phase phase_ = Phase::Idle;
  int spell_ = -1;
  int waitFrames_ = 0;
  double nextCastAt_ = 0.0;
  Vector2 dragTo_{0.0f};
  // Casts started so far, by spell index: the least cast goes first.
  std::array<int, SpellsWrapper::kSpells> casts_{};
};

}  // namespace rp

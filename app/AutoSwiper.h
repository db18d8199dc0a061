#pragma once

#include <optional>

#include "engine/core/Math.h"

namespace rp {

class Engine;

// The autoplayer's hand on the swipe catapult: it puts a finger down in the middle of the field, swipes
// a little at a time (vertically to turn, horizontally for power) until the preview lands on the target,
// and lifts the finger to fire. One gesture event is injected per frame; call step() before each.
class AutoSwiper {
 public:
  // The longest a gesture may take before the finger is lifted anyway.
  static constexpr int kMaxMoves = 120;
  // How close the preview's landing must come to the target.
  static constexpr float kClose = 1.2f;

  // Injects the next event of a gesture at the autoplayer's target; false when the level has no swipe
  // catapult or it cannot aim.
  bool step(Engine& engine);
  // The same at a chosen point of the field (the tutorial's first shot, with nothing on the field yet).
  bool stepAt(Engine& engine, const Vector3& fieldPoint) { return gesture(engine, fieldPoint, true); }
  int shots() const { return shots_; }

  // Swipes until the preview lands on `fieldPoint`, a frame of `frameSeconds` per event, and fires if
  // `fire`; without it the finger stays down and the preview shows. False when no swipe could start.
  static bool HoldAt(Engine& engine, const Vector3& fieldPoint, bool fire, float frameSeconds = 1.0f / 60.0f);

  // Where to aim to meet a unit that walks on at `velocity`, for a ball at the catapult's power.
  static Vector3 Lead(const Vector3& position, const Vector3& velocity);

 private:
  bool gesture(Engine& engine, const std::optional<Vector3>& target, bool release);
  // The next finger position that brings the landing toward `target`.
  Vector2 toward(const Vector3& target, const Vector3& landing) const;

  bool down_ = false;
  bool aimed_ = false;
  int moves_ = 0;
  Vector2 finger_{0.0f};
  int shots_ = 0;
};

}  // namespace rp

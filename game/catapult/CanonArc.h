#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace rp {

// The lob of a catapult ball from its launch point to an aim point. The apex rises a third of the
// straight distance above the aim height (at least just above the launch point), and the ball comes down
// on the aim point on the descending side of the parabola.
struct CanonArc {
  // Aim point minus launch point, and the same with no height.
  Vector3 direction{0.0f};
  Vector3 groundDirection{0.0f};
  // (horizontal distance, height difference, 0).
  Vector3 targetPos{0.0f};
  // Apex above the launch point, launch angle in radians, launch speed, flight time.
  float height = 0.0f;
  float angle = 0.0f;
  float v0 = 0.0f;
  float time = 0.0f;
  // groundDirection of unit length, or zero for a shot straight up or down.
  Vector3 ground{0.0f};
  // The vertical gravity the arc was worked out for (negative).
  float gravity = -9.81f;

  // Steps of the flight line are never finer than this.
  static constexpr float kMinStep = 0.01f;
  // A line with more points than this is drawn with a coarser step.
  static constexpr int kMaxPoints = 4096;

  // `gravityY` must be negative; anything else is reported and replaced by −9.81.
  static CanonArc Between(const Vector3& from, const Vector3& to, float gravityY);

  // Where the ball is `t` seconds after leaving `from`.
  Vector3 pointAt(const Vector3& from, float t) const;
  // The points of the dotted flight line: every `step` seconds while before the landing, then the
  // landing itself.
  std::vector<Vector3> linePoints(const Vector3& from, float step) const;
  // Finite numbers throughout (a launch or aim point of NaNs gives none).
  bool valid() const;
};

}  // namespace rp

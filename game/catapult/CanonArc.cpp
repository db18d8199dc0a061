#include "game/catapult/CanonArc.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Debug.h"

namespace rp {

CanonArc CanonArc::Between(const Vector3& from, const Vector3& to, float gravityY) {
  CanonArc arc;
  if (!(gravityY < 0.0f) || !std::isfinite(gravityY)) {
    Debug::LogWarning("catapult arc: gravity must point down; using -9.81");
    gravityY = -9.81f;
  }
  const float g = gravityY;
  arc.gravity = g;
  arc.direction = to - from;
  arc.groundDirection = Vector3(arc.direction.x, 0.0f, arc.direction.z);
  const float dx = glm::length(arc.groundDirection);
  const float dy = arc.direction.y;
  arc.targetPos = Vector3(dx, dy, 0.0f);
  arc.height = std::max(dy + std::sqrt(dx * dx + dy * dy) / 3.0f, 0.01f);

  const float vy = std::sqrt(-2.0f * g * arc.height);
  // The apex lies at or above the aim height, so the root is real; the clamp keeps rounding from a NaN.
  const float r = std::sqrt(std::max(vy * vy + 2.0f * g * dy, 0.0f));
  const float t1 = (r - vy) / g;
  const float t2 = (-r - vy) / g;
  arc.time = std::max(t1, t2);
  // atan2 is atan(vy·t / dx) that also holds for a shot straight up or down (dx = 0).
  arc.angle = std::atan2(vy * arc.time, dx);
  const float sine = std::sin(arc.angle);
  arc.v0 = sine != 0.0f ? vy / sine : 0.0f;
  arc.ground = dx > 0.00001f ? arc.groundDirection / dx : Vector3(0.0f);
  return arc;
}

Vector3 CanonArc::pointAt(const Vector3& from, float t) const {
  const float along = v0 * std::cos(angle) * t;
  const float up = v0 * std::sin(angle) * t + 0.5f * gravity * t * t;
  return from + ground * along + Vector3(0.0f, 1.0f, 0.0f) * up;
}

bool CanonArc::valid() const {
  return std::isfinite(time) && std::isfinite(v0) && std::isfinite(angle) && std::isfinite(ground.x) &&
         std::isfinite(ground.z) && time >= 0.0f;
}

std::vector<Vector3> CanonArc::linePoints(const Vector3& from, float step) const {
  std::vector<Vector3> points;
  if (!valid()) return points;
  step = std::max(step, kMinStep);
  if (time / step > static_cast<float>(kMaxPoints - 2)) step = time / static_cast<float>(kMaxPoints - 2);
  // k·step rather than a running sum: the points do not drift and the count is exact.
  for (int k = 0;; ++k) {
    const float t = static_cast<float>(k) * step;
    if (!(t < time)) break;
    points.push_back(pointAt(from, t));
  }
  points.push_back(pointAt(from, time));
  return points;
}

}  // namespace rp

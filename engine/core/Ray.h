#pragma once

#include "engine/core/Math.h"

namespace rp {

// A half-line from `origin` along `direction` (unit length when built through the constructor).
struct Ray {
  Vector3 origin{0.0f};
  Vector3 direction{0.0f, 0.0f, 1.0f};

  Ray() = default;
  Ray(const Vector3& from, const Vector3& towards)
      : origin(from), direction(glm::length(towards) > 0.0f ? glm::normalize(towards) : Vector3(0, 0, 1)) {}

  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace rp

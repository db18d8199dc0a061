#pragma once

#include "engine/physics/Collider.h"

namespace rp {

// A capsule around `center`: `height` is its whole length, caps included, along the local axis
// `direction` (0 x, 1 y, 2 z). Scale along that axis stretches the height; the larger of the other two
// scale components widens the radius.
class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;

  ColliderShape worldShape() const override;
  Vector4 measures() const override { return Vector4(radius, height, static_cast<float>(direction), 0.0f); }
};

}  // namespace rp

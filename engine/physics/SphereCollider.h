#pragma once

#include "engine/physics/Collider.h"

namespace rp {

// A sphere around `center`; its radius grows with the largest component of the object's scale.
class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

  ColliderShape worldShape() const override;
  Vector4 measures() const override { return Vector4(radius, 0.0f, 0.0f, 0.0f); }
};

}  // namespace rp

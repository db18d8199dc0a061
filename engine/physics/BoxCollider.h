#pragma once

#include "engine/physics/Collider.h"

namespace rp {

// A box of `size` (before the object's scale) around `center`, turned with its object.
class BoxCollider : public Collider {
 public:
  Vector3 size{1.0f};

  ColliderShape worldShape() const override;
  Vector4 measures() const override { return Vector4(size, 0.0f); }
};

}  // namespace rp

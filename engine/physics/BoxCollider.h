#pragma once

#include "engine/physics/Collider.h"

namespace rp {

// A box of `size` (before the object's scale) around `center`, turned with its object.
class BoxCollider : public Collider {
 public:
  Vector3 size{1.0f};

  ColliderShape worldShape() const override;
};

}  // namespace rp

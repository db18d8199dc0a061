/*
 * Builds the world box from the collider's placement; the absolute size keeps half extents
 * non-negative for the clamping done later.
 */
#include "engine/physics/BoxCollider.h"

namespace rp {

ColliderShape BoxCollider::worldShape() const {
  const Placement p = placement();
  ColliderShape shape;
  shape.type = ColliderShape::Type::Box;
  shape.center = p.center;
  shape.rotation = p.rotation;
  shape.halfExtents = glm::abs(size) * p.scale * 0.5f;
  return shape;
}

}  // namespace rp

/*
 * Turns the sphere's radius and its object's placement into a world-space shape.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace rp {

ColliderShape SphereCollider::worldShape() const {
  const Placement p = placement();
  ColliderShape shape;
  shape.type = ColliderShape::Type::Sphere;
  shape.center = p.center;
  shape.rotation = p.rotation;
  // Radius -0.5 at scale (1, 3, 2) gives 1.5.
  shape.radius = std::abs(radius) * std::max({p.scale.x, p.scale.y, p.scale.z});
  return shape;
}

}  // namespace rp

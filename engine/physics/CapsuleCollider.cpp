/*
 * Turns the capsule's settings and its object's placement into a world-space capsule.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace rp {

ColliderShape CapsuleCollider::worldShape() const {
  const Placement p = placement();
  const int axis = std::clamp(direction, 0, 2);
  const float widthScale = std::max(p.scale[(axis + 1) % 3], p.scale[(axis + 2) % 3]);
  ColliderShape shape;
  shape.type = ColliderShape::Type::Capsule;
  shape.center = p.center;
  shape.rotation = p.rotation;
  shape.axis = axis;
  shape.radius = std::abs(radius) * widthScale;
  // The radius comes off each half because the height includes the caps: height 2, radius 0.5 and
  // scale 1 leave 0.5. Too short a height gives 0, a sphere.
  shape.halfSegment = std::max(0.0f, std::abs(height) * p.scale[axis] * 0.5f - shape.radius);
  return shape;
}

}  // namespace rp

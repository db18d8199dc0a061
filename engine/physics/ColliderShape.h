#pragma once

#include "engine/core/Math.h"

namespace rp {

// A collider's volume in world space (position, rotation and scale already applied), with the exact
// geometry the queries use: rays, swept spheres, sphere overlaps and closest points.
struct ColliderShape {
  enum class Type { Box, Sphere, Capsule };

  Type type = Type::Box;
  Vector3 center{0.0f};
  Quaternion rotation = math::Identity();
  Vector3 halfExtents{0.5f};  // box
  float radius = 0.5f;        // sphere and capsule
  float halfSegment = 0.0f;   // capsule: half the distance between the centres of its two caps
  int axis = 1;               // capsule: the local axis it lies along (0 x, 1 y, 2 z)

  // The capsule's axis in world space.
  Vector3 worldAxis() const;

  // First entry of the ray origin + t·direction (direction of unit length), 0 ≤ t ≤ maxDistance. A ray
  // that starts inside the volume does not hit it.
  bool raycast(const Vector3& origin, const Vector3& direction, float maxDistance, float& distance,
               Vector3& normal) const;
  // First contact of a sphere of `sphereRadius` moved from `origin` along `direction`. A sphere that
  // already overlaps the volume at its start does not hit it. `point` is on this volume's surface.
  bool sphereCast(const Vector3& origin, float sphereRadius, const Vector3& direction, float maxDistance,
                  float& distance, Vector3& point, Vector3& normal) const;
  bool overlapsSphere(const Vector3& sphereCenter, float sphereRadius) const;
  // Whether the two volumes share a point (touching counts).
  bool overlaps(const ColliderShape& other) const;
  // The point of the volume nearest to `p`; `p` itself when it lies inside.
  Vector3 closestPoint(const Vector3& p) const;
  void aabb(Vector3& min, Vector3& max) const;
};

}  // namespace rp

#pragma once

#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace rp {

class Collider;

// Queries and settings of the running engine's physics.
//
// Queries see colliders where they stood when the current phase of the frame began (a fixed step, the
// Update pass, LateUpdate …) plus every collider enabled since. Code that moves a collider and queries
// again within the same phase calls SyncTransforms() in between.
//
// Rays and swept spheres that start inside a collider do not hit it. Triggers are hit unless the query
// says QueryTriggerInteraction::Ignore (or queriesHitTriggers() is switched off).
class Physics {
 public:
  static constexpr int kAllLayers = -1;
  static constexpr int kIgnoreRaycastLayer = 1 << 2;
  static constexpr int kDefaultRaycastLayers = ~kIgnoreRaycastLayer;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // The nearest collider along the ray; `direction` need not be of unit length.
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                      int layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // The first collider a sphere of `radius` meets when moved from `origin` along `direction` for at most
  // `maxDistance`; colliders the sphere already overlaps at the start are skipped.
  static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every collider touching or inside the sphere, in the order the colliders were created. The pointers
  // stay valid until the end of the frame.
  static std::vector<Collider*> OverlapSphere(
      const Vector3& center, float radius, int layerMask = kAllLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Layers a and b no longer touch each other (contacts, triggers and rigid-body collisions).
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);

  // (0, −9.81, 0) unless changed.
  static Vector3 gravity();
  static void setGravity(const Vector3& gravity);
  static bool queriesHitTriggers();
  static void setQueriesHitTriggers(bool hit);

  static void SyncTransforms();
};

}  // namespace rp

/*
 * Forwards each static call to the physics world of the current engine and keeps no state of its
 * own. Queries may first bring collider placements up to date there, so even a plain raycast can
 * do sync work.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace rp {

namespace {
PhysicsWorld& Sim() {
  return Engine::Current().system<PhysicsWorld>();
}
}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
  // `hit` is written only when something is struck; a miss leaves the caller's value as it was.
  return Sim().raycast(origin, direction, maxDistance, layerMask, triggers, &hit);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  return Sim().raycast(origin, direction, maxDistance, layerMask, triggers, nullptr);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  return Sim().sphereCast(origin, radius, direction, maxDistance, layerMask, triggers, &hit);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
  return Sim().overlapSphere(center, radius, layerMask, triggers);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  // The world marks the pair in both layers' rows, so argument order does not matter, and re-files
  // its objects at the next sync. Layers outside 0 to 31 change nothing but log a warning.
  Sim().ignoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
  return Sim().layerCollisionIgnored(layerA, layerB);
}

Vector3 Physics::gravity() {
  return Sim().gravity();
}
void Physics::setGravity(const Vector3& gravity) {
  // A non-finite vector is refused with a warning and the old gravity stays.
  Sim().setGravity(gravity);
}
bool Physics::queriesHitTriggers() {
  return Sim().queriesHitTriggers();
}
void Physics::setQueriesHitTriggers(bool hit) {
  // Affects only queries that pass UseGlobal; Collide and Ignore override it.
  Sim().setQueriesHitTriggers(hit);
}
void Physics::SyncTransforms() {
  Sim().syncTransforms();
}

}  // namespace rp

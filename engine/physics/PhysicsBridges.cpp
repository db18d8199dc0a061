/*
 * Adapters that turn particle and pointer requests into Physics queries and reduce the answer to
 * what the asker needs. The constructor installs both: the particle one is a member lent by
 * pointer, which the destructor must take back, while the pointer one is handed over to Input for
 * good.
 */
#include "engine/physics/PhysicsBridges.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/PointerRaycaster.h"
#include "engine/particles/ParticleWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace rp {

namespace {

// Presses reach the nearest collider under the finger on the camera's event layers, triggers included,
// as far as a tap can reach.
class CameraPointerRaycaster : public PointerRaycaster {
 public:
  static constexpr float kReach = 500.0f;

  GameObject* pick(Vector2 screenPosition) override {
    Camera* camera = Camera::main();
    if (camera == nullptr) return nullptr;
    const Ray ray = camera->ScreenPointToRay(screenPosition);
    RaycastHit hit;
    if (!Physics::Raycast(ray.origin, ray.direction, hit, kReach, camera->eventMask)) return nullptr;
    return hit.collider != nullptr ? hit.collider->gameObject() : nullptr;
  }
};

}  // namespace

bool PhysicsBridges::ParticleQuery::segmentCast(const Vector3& from, const Vector3& to, float radius,
                                                std::uint32_t layerMask, bool triggers, ParticleHit& hit) {
  const Vector3 path = to - from;
  const float length = glm::length(path);
  // A path this short has no usable direction, and its length is the divisor of the fraction
  // below.
  if (length < 1e-6f) return false;
  const int mask = static_cast<int>(layerMask);
  RaycastHit found;
  // The caller's choice is explicit, so the global trigger setting plays no part.
  const auto query = triggers ? QueryTriggerInteraction::Collide : QueryTriggerInteraction::Ignore;
  // `path` goes in unnormalised because the cast scales it to unit length itself; `length` is what
  // ends the cast at `to`.
  const bool any = radius > 0.0f ? Physics::SphereCast(from, radius, path, found, length, mask, query)
                                 : Physics::Raycast(from, path, found, length, mask, query);
  if (!any || found.collider == nullptr) return false;
  hit.object = found.collider->gameObject();
  hit.point = found.point;
  hit.normal = found.normal;
  // The share of the path covered before the hit: a distance of 2 on a path of length 8 gives
  // 0.25.
  hit.fraction = found.distance / length;
  return true;
}

PhysicsBridges::PhysicsBridges(Engine& engine) : engine_(engine) {
  engine.system<ParticleWorld>().setCollisionQuery(&particleQuery_);
  engine.system<Input>().setPointerRaycaster(std::make_unique<CameraPointerRaycaster>());
}

PhysicsBridges::~PhysicsBridges() {
  // The particle system may be gone already, or may use another query by now. Only our own pointer
  // is cleared, since it would dangle once this object is destroyed.
  if (auto* particles = engine_.findSystem<ParticleWorld>();
      particles && particles->collisionQuery() == &particleQuery_)
    particles->setCollisionQuery(nullptr);
}

}  // namespace rp

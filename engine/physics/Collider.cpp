/*
 * Ties a collider to its object and to the physics world: enabling registers it, disabling removes
 * it, and bounds and closest points come from a world shape requested on each call.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace rp {

Rigidbody* Collider::attachedRigidbody() const {
  for (Transform* t = transform(); t != nullptr; t = t->parent()) {
    for (Rigidbody* body : t->gameObject()->GetComponents<Rigidbody>()) {
      if (body->isActiveAndEnabled()) return body;
    }
  }
  return nullptr;
}

Bounds Collider::bounds() const {
  Vector3 min;
  Vector3 max;
  worldShape().aabb(min, max);
  return Bounds::FromMinMax(min, max);
}

Vector3 Collider::ClosestPoint(const Vector3& position) const {
  return worldShape().closestPoint(position);
}

void Collider::OnEnable() {
  Engine::Current().system<PhysicsWorld>().add(*this);
}

void Collider::OnDisable() {
  // Does nothing when no physics system is found.
  if (auto* physics = Engine::Current().findSystem<PhysicsWorld>()) physics->remove(*this);
}

Collider::Placement Collider::placement() const {
  const Transform* t = transform();
  const Vector3 scale = glm::abs(t->lossyScale());
  const Quaternion rotation = t->rotation();
  // The offset uses the signed scale, so mirroring moves the centre across: x = 1 at scale -2
  // gives -2 before rotation. The returned scale is absolute because it sizes the shapes.
  return {t->position() + rotation * (t->lossyScale() * center), rotation, scale};
}

}  // namespace rp

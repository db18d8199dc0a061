/*
 * Keeps motion requests in the body's own fields, where PhysicsWorld, a friend, can reach them.
 * The velocity setters overwrite a value and raise its flag, while AddForce sums pushes into one
 * pending velocity change. Enabling and disabling add the body to that world and remove it.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/log/Debug.h"
#include "engine/physics/PhysicsWorld.h"

namespace rp {

namespace {
bool Finite(const Vector3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

// A copy starts with the original's motion but none of its pending pushes.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Behaviour(other),
      mass(other.mass),
      useGravity(other.useGravity),
      isKinematic(other.isKinematic),
      drag(other.drag),
      angularDrag(other.angularDrag),
      freezeRotation(other.freezeRotation),
      continuousCollision(other.continuousCollision),
      velocity_(other.velocity_),
      angularVelocity_(other.angularVelocity_),
      velocitySet_(true),
      angularVelocitySet_(true) {}

void Rigidbody::setVelocity(const Vector3& velocity) {
  if (!Finite(velocity)) {
    Debug::LogWarning("Rigidbody: a velocity that is not a finite number is ignored");
    return;
  }
  velocity_ = velocity;
  velocitySet_ = true;
}

void Rigidbody::setAngularVelocity(const Vector3& angularVelocity) {
  if (!Finite(angularVelocity)) {
    Debug::LogWarning("Rigidbody: an angular velocity that is not a finite number is ignored");
    return;
  }
  angularVelocity_ = angularVelocity;
  angularVelocitySet_ = true;
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  // A single NaN let through would stay in the running sum, whatever was added later.
  if (!Finite(force)) {
    Debug::LogWarning("Rigidbody: a force that is not a finite number is ignored");
    return;
  }
  if (isKinematic) return;
  // A mass of zero, below zero or NaN counts as 1, so the divisions below stay finite.
  const float m = mass > 0.0f ? mass : 1.0f;
  const float dt = Clock::kFixedDeltaTime;
  switch (mode) {
    case ForceMode::Force:
      // With a step of 0.02 s, force 10 on mass 2 adds 0.1 to the velocity; as an Impulse it adds
      // 5.
      pendingVelocityChange_ += force * (dt / m);
      break;
    case ForceMode::Acceleration:
      pendingVelocityChange_ += force * dt;
      break;
    case ForceMode::Impulse:
      pendingVelocityChange_ += force / m;
      break;
    case ForceMode::VelocityChange:
      pendingVelocityChange_ += force;
      break;
  }
}

void Rigidbody::OnEnable() {
  Engine::Current().system<PhysicsWorld>().add(*this);
}

void Rigidbody::OnDisable() {
  // The lookup may find no PhysicsWorld, and then there is nothing to leave.
  if (auto* physics = Engine::Current().findSystem<PhysicsWorld>()) physics->remove(*this);
}

}  // namespace rp

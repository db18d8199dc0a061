#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/physics/ForceMode.h"

namespace rp {

// Moves its object by simulation in fixed steps: gravity, velocity, forces and contacts. It simulates
// with the first enabled collider on its own object (with none it flies without touching anything);
// further colliders on the object or its children follow the object. A kinematic body is moved by
// code and pushes dynamic bodies without being pushed.
//
// The simulation writes the body's position, rotation and velocity back after every fixed step.
// Moving the object by code teleports the body at the next step and keeps its velocity.
class Rigidbody : public Behaviour {
 public:
  float mass = 1.0f;
  bool useGravity = true;
  bool isKinematic = false;
  float drag = 0.0f;  // linear damping per second
  float angularDrag = 0.05f;
  bool freezeRotation = false;
  // Sweeps the body between steps so that it cannot pass through thin solid colliders when fast. Off
  // by default, as it costs a sweep per step; projectiles hit-test with Physics::SphereCast instead.
  bool continuousCollision = false;

  Rigidbody() = default;
  Rigidbody(const Rigidbody& other);

  Vector3 velocity() const { return velocity_; }
  void setVelocity(const Vector3& velocity);
  // Radians per second about each world axis.
  Vector3 angularVelocity() const { return angularVelocity_; }
  void setAngularVelocity(const Vector3& angularVelocity);

  // Takes effect at the next fixed step; a Force acts for that one step only. Ignored while kinematic.
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  Vector3 velocity_{0.0f};
  Vector3 angularVelocity_{0.0f};
  Vector3 pendingVelocityChange_{0.0f};
  bool velocitySet_ = false;
  bool angularVelocitySet_ = false;
};

}  // namespace rp

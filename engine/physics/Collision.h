#pragma once

#include "engine/core/Math.h"

namespace rp {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// The start of a contact between two solid colliders, as each side sees it: `gameObject` and
// `collider` are the other side.
struct Collision {
  GameObject* gameObject = nullptr;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the other side's rigid body, if any
  Transform* transform = nullptr;
  Vector3 point{0.0f};             // the first contact point
  Vector3 normal{0.0f};            // at that point, pointing from the other side toward this one
  Vector3 relativeVelocity{0.0f};  // the other side's velocity minus this side's, before the impact
};

}  // namespace rp

#pragma once

#include "engine/core/Math.h"

namespace rp {

class Collider;
class Rigidbody;
class Transform;

// What a ray or sphere cast hit first.
struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point{0.0f};             // on the collider's surface
  Vector3 normal{0.0f};            // of that surface, pointing back toward the caster
  float distance = 0.0f;           // how far the ray (or the sphere's centre) travelled
  Transform* transform = nullptr;  // the collider's object
  Rigidbody* rigidbody = nullptr;  // the rigid body the collider belongs to, if any
};

}  // namespace rp

#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace rp {

class GameObject;

// Where a moving particle met a collider.
struct ParticleHit {
  GameObject* object = nullptr;  // the object that carries the collider hit
  Vector3 point{0.0f};           // world
  Vector3 normal{0.0f, 1.0f, 0.0f};
  float fraction = 0.0f;  // 0 at `from`, 1 at `to`
};

// The physics side of particle collisions: the particle world asks it, for every particle that moves
// in a step, whether the particle's path meets a collider.
class ParticleCollisionQuery {
 public:
  virtual ~ParticleCollisionQuery() = default;
  // The first collider on a layer of `layerMask` (bit n = layer n) that a sphere of `radius` (0: a
  // ray) meets on its way from `from` to `to`, both in world space; triggers only with `triggers`.
  // Fills `hit` and returns true, or returns false when the path is clear.
  virtual bool segmentCast(const Vector3& from, const Vector3& to, float radius, std::uint32_t layerMask,
                           bool triggers, ParticleHit& hit) = 0;
};

}  // namespace rp

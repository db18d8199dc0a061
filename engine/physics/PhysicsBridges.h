#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/particles/ParticleCollisionQuery.h"

namespace rp {

class Engine;

// Lends physics to the systems that need it without knowing it: particle collisions cast through the
// physics world, and pointer presses pick the collider under the finger through the main camera.
// The physics world creates it.
class PhysicsBridges : public EngineSystem {
 public:
  explicit PhysicsBridges(Engine& engine);
  ~PhysicsBridges() override;

 private:
  class ParticleQuery : public ParticleCollisionQuery {
   public:
    bool segmentCast(const Vector3& from, const Vector3& to, float radius, std::uint32_t layerMask,
                     bool triggers, ParticleHit& hit) override;
  };

  Engine& engine_;
  ParticleQuery particleQuery_;
};

}  // namespace rp

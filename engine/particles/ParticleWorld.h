#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"

namespace rp {

class Engine;
class ParticleCollisionQuery;
class ParticleSystem;

// Runs every particle effect on an active object once a frame, after Update, the tweens and the
// animators (so effects attached to animated parts emit from where the part is drawn).
class ParticleWorld : public EngineSystem {
 public:
  explicit ParticleWorld(Engine& engine);

  int order() const override { return 300; }
  void onAfterUpdate(float dt) override;

  // The physics side that answers particle collision casts; not owned. Without one, effects with
  // collisions on fly through everything (and say so once).
  void setCollisionQuery(ParticleCollisionQuery* query) { query_ = query; }
  ParticleCollisionQuery* collisionQuery() const { return query_; }
  void setGravity(const Vector3& gravity) { gravity_ = gravity; }
  const Vector3& gravity() const { return gravity_; }

  // The effects on active objects, for the renderer (most have no particles at a given moment).
  const std::vector<ParticleSystem*>& systems() const { return systems_; }
  std::size_t liveParticleCount() const;

  void add(ParticleSystem* system);
  void remove(ParticleSystem* system);
  // A seed for an effect's own random source, so effects vary and a run repeats with the engine's seed.
  std::uint32_t nextSeed() { return seeds_(); }

 private:
  Engine& engine_;
  ParticleCollisionQuery* query_ = nullptr;
  Vector3 gravity_{0.0f, -9.81f, 0.0f};
  std::vector<ParticleSystem*> systems_;
  bool holes_ = false;
  std::mt19937 seeds_;
};

}  // namespace rp

#include "engine/particles/ParticleWorld.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/particles/ParticleSystem.h"

namespace rp {

ParticleWorld::ParticleWorld(Engine& engine)
    : engine_(engine), seeds_(engine.options().randomSeed * 7919u + 17u) {}

void ParticleWorld::add(ParticleSystem* system) {
  if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

void ParticleWorld::remove(ParticleSystem* system) {
  auto found = std::find(systems_.begin(), systems_.end(), system);
  if (found == systems_.end()) return;
  if (iterating_) {
    // A collision callback may switch effects off in the middle of a pass.
    *found = nullptr;
    holes_ = true;
  } else {
    systems_.erase(found);
  }
}

std::size_t ParticleWorld::liveParticleCount() const {
  std::size_t n = 0;
  for (const ParticleSystem* s : systems_) n += s != nullptr ? s->particleCount() : 0;
  return n;
}

void ParticleWorld::onAfterUpdate(float dt) {
  const float unscaled = engine_.clock().unscaledDeltaTime;
  iterating_ = true;
  const std::size_t n = systems_.size();
  for (std::size_t i = 0; i < n; ++i) {
    ParticleSystem* s = systems_[i];
    if (s == nullptr || s->destroyed()) continue;
    const float step = s->main.useUnscaledTime ? unscaled : dt;
    if (step > 0.0f) s->simulate(step, *this);
  }
  iterating_ = false;
  if (holes_) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), nullptr), systems_.end());
    holes_ = false;
  }
}

}  // namespace rp

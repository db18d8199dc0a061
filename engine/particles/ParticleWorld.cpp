/*
 * Keeps the list of particle effects and steps them once per frame, each by its own choice of
 * clock. An effect stores its index in the list, so joining and leaving need no search. Leaving
 * only blanks the slot, and the pass closes the gaps once its loop has ended.
 */
#include "engine/particles/ParticleWorld.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/particles/ParticleSystem.h"

namespace rp {

ParticleWorld::ParticleWorld(Engine& engine)
    : engine_(engine), seeds_(engine.options().randomSeed * 7919u + 17u) {}

void ParticleWorld::add(ParticleSystem* system) {
  if (system->inWorld_) return;
  system->inWorld_ = true;
  system->worldSlot_ = systems_.size();
  systems_.push_back(system);
}

// Leaves a hole, closed at the end of the next pass (a collision callback may switch effects off in the
// middle of one).
void ParticleWorld::remove(ParticleSystem* system) {
  if (!system->inWorld_) return;
  system->inWorld_ = false;
  systems_[system->worldSlot_] = nullptr;
  holes_ = true;
}

std::size_t ParticleWorld::liveParticleCount() const {
  std::size_t n = 0;
  for (const ParticleSystem* s : systems_) n += s != nullptr ? s->particleCount() : 0;
  return n;
}

void ParticleWorld::onAfterUpdate(float dt) {
  const float unscaled = engine_.clock().unscaledDeltaTime;
  // Taken before the loop, so an effect added by a callback during the pass is first stepped next
  // frame.
  const std::size_t n = systems_.size();
  for (std::size_t i = 0; i < n; ++i) {
    ParticleSystem* s = systems_[i];
    if (s == nullptr || s->destroyed()) continue;
    const float step = s->main.useUnscaledTime ? unscaled : dt;
    if (step > 0.0f) s->simulate(step, *this);
  }
  if (holes_) {
    std::erase(systems_, nullptr);
    // Erasing shifts later entries, so the slots are numbered again: in [A, null, C], C moves from
    // 2 to 1.
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->worldSlot_ = i;
    holes_ = false;
  }
}

}  // namespace rp

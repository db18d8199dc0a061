/*
 * Keeps a list of raw animator pointers and advances the live ones in a single pass per frame. An
 * animator stores its own slot, so leaving is a write of null at that index, and the end of the
 * pass closes the holes.
 */
#include "engine/animation/AnimatorSystem.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"

namespace rp {

void AnimatorSystem::add(Animator* animator) {
  if (animator->inSystem_) return;
  animator->inSystem_ = true;
  animator->systemSlot_ = animators_.size();
  animators_.push_back(animator);
}

void AnimatorSystem::remove(Animator* animator) {
  if (!animator->inSystem_) return;
  animator->inSystem_ = false;
  // Leave a hole: an animation event may switch animators off in the middle of a pass.
  animators_[animator->systemSlot_] = nullptr;
  holes_ = true;
}

std::size_t AnimatorSystem::count() const {
  return static_cast<std::size_t>(
      std::count_if(animators_.begin(), animators_.end(), [](auto* a) { return a; }));
}

void AnimatorSystem::onAfterUpdate(float dt) {
  const float unscaled = engine_.clock().unscaledDeltaTime;
  // The size is fixed here, so an animator added during the pass first advances in the next one.
  const std::size_t n = animators_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Animator* a = animators_[i];
    if (a == nullptr || a->destroyed()) continue;
    a->advance(a->updateMode == Animator::UpdateMode::UnscaledTime ? unscaled : dt);
  }
  if (holes_) {
    std::erase(animators_, nullptr);
    // Erasing shifts pointers down, so slots are renumbered before remove() relies on them again.
    for (std::size_t i = 0; i < animators_.size(); ++i) animators_[i]->systemSlot_ = i;
    holes_ = false;
  }
}

}  // namespace rp

#include "engine/animation/AnimatorSystem.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"

namespace rp {

void AnimatorSystem::add(Animator* animator) {
  if (std::find(animators_.begin(), animators_.end(), animator) == animators_.end())
    animators_.push_back(animator);
}

void AnimatorSystem::remove(Animator* animator) {
  auto found = std::find(animators_.begin(), animators_.end(), animator);
  if (found == animators_.end()) return;
  // Leave a hole: an animation event may switch animators off in the middle of a pass.
  *found = nullptr;
  holes_ = true;
}

std::size_t AnimatorSystem::count() const {
  return static_cast<std::size_t>(
      std::count_if(animators_.begin(), animators_.end(), [](auto* a) { return a; }));
}

void AnimatorSystem::onAfterUpdate(float dt) {
  const float unscaled = engine_.clock().unscaledDeltaTime;
  const std::size_t n = animators_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Animator* a = animators_[i];
    if (a == nullptr || a->destroyed()) continue;
    a->advance(a->updateMode == Animator::UpdateMode::UnscaledTime ? unscaled : dt);
  }
  if (holes_) {
    animators_.erase(std::remove(animators_.begin(), animators_.end(), nullptr), animators_.end());
    holes_ = false;
  }
}

}  // namespace rp

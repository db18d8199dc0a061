#pragma once

#include <vector>

#include "engine/core/EngineSystem.h"

namespace rp {

class Animator;
class Engine;

// Advances every enabled animator once a frame, after Update and the routines and after the tweens.
class AnimatorSystem : public EngineSystem {
 public:
  explicit AnimatorSystem(Engine& engine) : engine_(engine) {}

  int order() const override { return 200; }
  void onAfterUpdate(float dt) override;

  void add(Animator* animator);
  void remove(Animator* animator);
  std::size_t count() const;

 private:
  Engine& engine_;
  std::vector<Animator*> animators_;  // null where one left during a pass
  bool holes_ = false;
};

}  // namespace rp

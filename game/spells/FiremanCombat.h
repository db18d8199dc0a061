#pragma once

#include "engine/Engine.h"

namespace rp {

class Animator;

// A fire emitter of the spells: every particle of its effect that hits an enemy or a boss deals the
// research bonus + 1. Its own animation starts a moment late, so that emitters side by side do not
// move in step.
class FiremanCombat : public Behaviour {
 public:
  static constexpr int kDamage = 1;
  static constexpr float kMostStartDelay = 0.7f;

  Ref<Animator> _anim;

  void Start() override;
  void OnParticleCollision(GameObject& other) override;
};

}  // namespace rp

#pragma once

#include "engine/Engine.h"

namespace rp {

// Clean-up timer of a group: 30 s after it starts it deals 1000 damage to every enemy under it, once,
// so that stragglers stuck on the field do not hold up the level.
class Destroyer : public Behaviour {
 public:
  static constexpr float kDelay = 30.0f;
  static constexpr int kDamage = 1000;

  void Start() override;

 private:
  Routine cleanUp();
};

}  // namespace rp

#pragma once

#include "engine/Engine.h"

namespace rp {

// Damage of an effect's particles, on the effect's object: each particle that hits an enemy or a boss
// deals `damage` + the research bonus; a bomber's particles also hurt the warriors they hit.
class ParticleCollisionDamage : public Behaviour {
 public:
  int damage = 10;
  bool isBomber = false;

  void OnParticleCollision(GameObject& other) override;
};

}  // namespace rp

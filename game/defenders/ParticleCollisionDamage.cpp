#include "game/defenders/ParticleCollisionDamage.h"

#include "game/battle/Damageable.h"
#include "game/upgrades/BoostDamage.h"

namespace rp {

void ParticleCollisionDamage::OnParticleCollision(GameObject& other) {
  Damageable* unit = Damageable::Of(other);
  if (unit == nullptr) return;
  // Bomber particles also hurt the warriors they reach, without the weapon bonus.
  if (unit->attacker()) {
    unit->TakeDamage(damage + BoostDamage::damage, 0);
  } else if (isBomber) {
    unit->TakeDamage(damage, 0);
  }
}

}  // namespace rp

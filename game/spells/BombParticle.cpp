/*
 * Looks up the unit behind the entering collider, which may be none, and reads the bonus at the
 * moment of entry.
 */
#include "game/spells/BombParticle.h"

#include "engine/physics/Collider.h"
#include "game/battle/Damageable.h"
#include "game/upgrades/BoostDamage.h"

namespace rp {

void BombParticle::OnTriggerEnter(Collider& other) {
  Damageable* unit = Damageable::Body(other);
  if (unit != nullptr && unit->attacker()) unit->TakeDamage(BoostDamage::damage + kDamage, 0);
}

}  // namespace rp

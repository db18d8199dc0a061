/*
 * Deals one hit of BoostDamage::damage + 15 per trigger entry, with the bonus read at that moment.
 */
#include "game/defenders/Bayonet.h"

#include "engine/physics/Collider.h"
#include "game/battle/Damageable.h"
#include "game/upgrades/BoostDamage.h"

namespace rp {

void Bayonet::OnTriggerEnter(Collider& other) {
  const int damage = BoostDamage::damage + kDamage;
  if (Damageable* unit = Damageable::Body(other); unit != nullptr && unit->attacker())
    unit->TakeDamage(damage, 0);
}

}  // namespace rp

#include "game/defenders/ParticleCollisionDamage.h"

#include "game/battle/Boss.h"
#include "game/battle/Enemy.h"
#include "game/defenders/WarriorAttack_1.h"
#include "game/upgrades/BoostDamage.h"

namespace rp {

void ParticleCollisionDamage::OnParticleCollision(GameObject& other) {
  const int boosted = damage + BoostDamage::damage;
  if (Enemy* enemy = other.GetComponentInParent<Enemy>()) enemy->TakeDamage(boosted, 0);
  if (Boss* boss = other.GetComponentInParent<Boss>()) boss->TakeDamage(boosted, 0);
  if (isBomber) {
    if (WarriorAttack_1* warrior = other.GetComponentInParent<WarriorAttack_1>()) warrior->TakeDamage(damage);
  }
}

}  // namespace rp

#include "game/defenders/Bayonet.h"

#include "engine/physics/Collider.h"
#include "game/battle/Boss.h"
#include "game/battle/Enemy.h"
#include "game/upgrades/BoostDamage.h"

namespace rp {

void Bayonet::OnTriggerEnter(Collider& other) {
  const int damage = BoostDamage::damage + kDamage;
  if (other.CompareTag(Enemy::kTag)) {
    if (Enemy* enemy = other.GetComponentInParent<Enemy>()) enemy->TakeDamage(damage, 0);
  } else if (other.CompareTag(Boss::kTag)) {
    if (Boss* boss = other.GetComponentInParent<Boss>()) boss->TakeDamage(damage, 0);
  }
}

}  // namespace rp

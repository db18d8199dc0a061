#include "game/defenders/WarriorAttack_1.h"

namespace rp {

void WarriorAttack_1::TakeDamage(int damage) {
  _health -= static_cast<float>(damage);
  if (_health <= 0.0f && !isdead) isdead = true;
}

}  // namespace rp

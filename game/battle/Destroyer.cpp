/*
 * Waits kDelay seconds, then hits each enemy found under its object at that moment.
 */
#include "game/battle/Destroyer.h"

#include "game/battle/Enemy.h"

namespace rp {

void Destroyer::Start() {
  StartCoroutine(cleanUp());
}

Routine Destroyer::cleanUp() {
  co_await WaitForSeconds(kDelay);
  for (Enemy* enemy : gameObject()->GetComponentsInChildren<Enemy>(true)) enemy->TakeDamage(kDamage, 0);
}

}  // namespace rp

/*
 * Passes a model's animation events on to its thrower, ignoring other event names and doing
 * nothing when no thrower is found.
 */
#include "game/defenders/SpearDisable.h"

#include "game/defenders/WarriorAttack_1.h"

namespace rp {

void SpearDisable::Start() {
  warrior();
}

WarriorAttack_1* SpearDisable::warrior() {
  // Looked up again on each call until found, so events do not depend on Start.
  if (!_warrior) _warrior = GetComponentInParent<WarriorAttack_1>();
  return _warrior.get();
}

void SpearDisable::OnAnimationEvent(const std::string& name) {
  if (name == "showSpear") {
    showSpear();
  } else if (name == "hideSpear") {
    hideSpear();
  }
}

void SpearDisable::showSpear() {
  WarriorAttack_1* w = warrior();
  if (w != nullptr && w->spearOBJ) w->spearOBJ->SetActive(true);
}

void SpearDisable::hideSpear() {
  if (WarriorAttack_1* w = warrior()) w->ShootBullet();
}

}  // namespace rp

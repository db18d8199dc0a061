/*
 * Switches the animator off at Start and on again after a random delay; particle hits deal their
 * damage independently of it.
 */
#include "game/spells/FiremanCombat.h"

#include "engine/animation/Animator.h"
#include "game/battle/Damageable.h"
#include "game/upgrades/BoostDamage.h"

namespace rp {

void FiremanCombat::Start() {
  if (!_anim) _anim = GetComponent<Animator>();
  if (!_anim) return;
  _anim->setEnabled(false);
  // The callback holds its own Ref and tests it again after the delay.
  Ref<Animator> anim = _anim;
  Invoke(
      [anim] {
        if (anim) anim->setEnabled(true);
      },
      Random::Range(0.0f, kMostStartDelay));
}

void FiremanCombat::OnParticleCollision(GameObject& other) {
  Damageable* unit = Damageable::Of(other);
  if (unit != nullptr && unit->attacker()) unit->TakeDamage(BoostDamage::damage + kDamage, 0);
}

}  // namespace rp

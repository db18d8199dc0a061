/*
 * On an attacking unit's entry it marks itself spent, brings the separate effect to its own place,
 * plays it, deals the damage and destroys itself.
 */
#include "game/spells/Mine.h"

#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "game/battle/Damageable.h"
#include "game/state/AudioManager.h"

namespace rp {

void Mine::OnTriggerEnter(Collider& other) {
  Damageable* unit = Damageable::Body(other);
  if (_spent || unit == nullptr || !unit->attacker()) return;
  _spent = true;
  if (_explosionMine) {
    _explosionMine->transform()->setPosition(transform()->position());
    _explosionMine->Play();
    // The blast's bang sits on the effect, so it outlasts the mine.
    if (auto* bang = _explosionMine->GetComponent<AudioSource>();
        bang != nullptr && AudioManager::IsSoundOn())
      bang->Play();
  }
  // The damage does not hang on the effect: a mine with no _explosionMine still hurts the unit.
  unit->TakeDamage(kDamage, 0);
  Destroy(gameObject());
}

}  // namespace rp

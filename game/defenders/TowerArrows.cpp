#include "game/defenders/TowerArrows.h"

#include "engine/audio/AudioSource.h"
#include "game/battle/Damageable.h"
#include "game/defenders/DamageProjectile.h"
#include "game/state/AudioManager.h"

namespace rp {

Vector3 TowerArrows::origin() const {
  return spawnPosition ? spawnPosition->position() : transform()->position();
}

// Ties go to the unit made first, so that a run is the same every time.
Damageable* TowerArrows::nearestTarget() const {
  Damageable* best = nullptr;
  float bestDistance = range;
  for (Damageable* unit : FindObjectsOfType<Damageable>()) {
    if (!unit->attacker() || unit->isdead) continue;
    const float d = math::Distance(origin(), unit->transform()->position());
    if (d <= bestDistance && (best == nullptr || d < bestDistance)) {
      best = unit;
      bestDistance = d;
    }
  }
  return best;
}

void TowerArrows::Update() {
  if (currentAttackTimer > 0.0f) currentAttackTimer -= Time::deltaTime();
  if (currentAttackTimer > 0.0f || !projectiles) return;
  Damageable* target = nearestTarget();
  if (target == nullptr) {
    // Looked for again a little later rather than every frame.
    currentAttackTimer = kSearchInterval;
    return;
  }
  DamageProjectile::Launch(*projectiles, origin(), *target->gameObject(), damage, speed);
  if (_audioSource && AudioManager::IsSoundOn()) _audioSource->Play();
  currentAttackTimer = interval;
}

}  // namespace rp

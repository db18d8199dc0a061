#pragma once

#include "engine/Engine.h"

namespace rp {

class AudioSource;
class Damageable;

// The arrow tower's own work: while the tower stands it shoots the nearest living attacker within its
// range, one arrow every `interval` seconds, with the archers' projectile.
class TowerArrows : public Behaviour {
 public:
  // Seconds between looks for a target while none is in range.
  static constexpr float kSearchInterval = 0.2f;

  // The arrow template and where arrows leave the tower.
  Ref<GameObject> projectiles;
  Ref<Transform> spawnPosition;
  float range = 22.0f;
  int damage = 30;
  float interval = 1.0f;
  // Launch force of an arrow.
  float speed = 500.0f;
  float currentAttackTimer = 0.0f;
  Ref<AudioSource> _audioSource;

  void Update() override;

 private:
  Vector3 origin() const;
  Damageable* nearestTarget() const;
};

}  // namespace rp

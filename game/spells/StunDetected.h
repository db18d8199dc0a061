#pragma once

#include "engine/Engine.h"

namespace rp {

class Boss;
class BoxCollider;
class Collider;
class Enemy;
class ParticleSystem;

// One beam emitter of the stun spell: it locks onto the first enemy or boss that walks into its volume,
// holds an enemy where it stands and burns it (15 every 0.2 s; a boss 5) until it dies, then waits for
// the next one.
class StunDetected : public Behaviour {
 public:
  static constexpr int kEnemyDamage = 15;
  static constexpr int kBossDamage = 5;
  static constexpr float kTickSeconds = 0.2f;

  // Its own trigger volume, switched off while a unit is locked.
  Ref<BoxCollider> _boxCollider;
  // The beam, turned toward the locked unit.
  Ref<Transform> particleMissile;
  Ref<ParticleSystem> _ps;
  float _timer = 0.0f;
  bool _isActive = false;
  Ref<Enemy> _triggerEnemy;
  Ref<Boss> _triggerBoss;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  void lock(Transform& unit);
  void aimAt(const Transform& unit);
  void release();
  // Counts the tick down; true when one is due (and the next one set).
  bool tickDue();
};

}  // namespace rp

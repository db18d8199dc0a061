/*
 * Runs a beam that is either idle or locked on one unit, told apart by _isActive. While idle,
 * OnTriggerEnter picks a living enemy or boss and lock() starts the beam. Update then deals timed
 * damage until that unit is dead or gone, and release() makes the emitter ready again.
 */
#include "game/spells/StunDetected.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "game/battle/Boss.h"
#include "game/battle/Enemy.h"

namespace rp {

namespace {
// The beam meets a unit at its chest rather than its feet.
constexpr float kChestHeight = 1.0f;
}  // namespace

void StunDetected::Start() {
  if (!_boxCollider) _boxCollider = GetComponent<BoxCollider>();
  if (!_ps && particleMissile) _ps = particleMissile->GetComponent<ParticleSystem>();
}

void StunDetected::OnTriggerEnter(Collider& other) {
  if (_isActive) return;
  Damageable* unit = Damageable::Body(other);
  if (unit == nullptr || unit->isdead) return;
  if (unit->kind() == Damageable::Kind::Enemy) {
    auto* enemy = static_cast<Enemy*>(unit);
    _triggerEnemy = enemy;
    // Held where it stands while the beam burns it.
    enemy->isStun = true;
  } else if (unit->kind() == Damageable::Kind::Boss) {
    _triggerBoss = static_cast<Boss*>(unit);
  } else {
    return;
  }
  lock(*unit->transform());
}

void StunDetected::lock(Transform& unit) {
  aimAt(unit);
  if (_ps) _ps->Play();
  _isActive = true;
  if (_boxCollider) _boxCollider->setEnabled(false);
}

void StunDetected::aimAt(const Transform& unit) {
  if (!particleMissile) return;
  const Vector3 target = unit.position() + Vector3(0.0f, kChestHeight, 0.0f);
  // A target at the emitter's own position gives no direction to look in, so the old aim stays.
  if (math::Distance(target, particleMissile->position()) > 1e-3f) particleMissile->LookAt(target);
}

void StunDetected::Update() {
  if (!_isActive) return;
  if (_triggerEnemy && !_triggerEnemy->isdead) {
    if (tickDue()) _triggerEnemy->TakeDamage(kEnemyDamage, 0);
  } else if (_triggerBoss && !_triggerBoss->isdead) {
    if (tickDue()) {
      // Only a boss is aimed at again on each tick; an enemy is stunned at the lock and keeps that
      // aim.
      aimAt(*_triggerBoss->transform());
      _triggerBoss->TakeDamage(kBossDamage, 0);
    }
  } else {
    release();
  }
}

bool StunDetected::tickDue() {
  _timer -= Time::deltaTime();
  if (_timer > 0.0f) return false;
  // Starts a full interval and drops any overshoot, so a frame deals at most one tick: frames of
  // 0.15 s hit every second frame.
  _timer = kTickSeconds;
  return true;
}

void StunDetected::release() {
  _isActive = false;
  _triggerEnemy.reset();
  _triggerBoss.reset();
  if (_boxCollider) _boxCollider->setEnabled(true);
  if (_ps) _ps->Stop();
}

}  // namespace rp

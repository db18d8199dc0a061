#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/battle/Damageable.h"

namespace rp {

class Animator;
class BoxCollider;
class Collider;
class NavMeshAgent;
class Material;
class MeshRenderer;
class ParticleSystem;
class QuestManager;
class Wallet;

// A large attacker with a loot drop; its health shows on the HUD's boss bar. Tagged "Boss".
class Boss : public Damageable {
 public:
  static constexpr const char* kTag = kBossTag;
  static constexpr float kStrikeRange = 3.0f;

  // The model and its animations; hidden on death.
  Ref<Animator> _animator;
  Ref<ParticleSystem> _deadParticles;
  Ref<ParticleSystem> _greenDeadParticles;
  // Played when a blow lands.
  Ref<ParticleSystem> _AttackParticle;
  // What the HUD's boss bar calls it.
  std::string displayName = "Boss";
  int _health = 1000;
  int _attack = 20;
  float _attackTimer = 1.5f;
  // The two loot templates, one chosen at death.
  std::vector<Ref<GameObject>> coinPickup;
  // The body whose material flashes on hits: entry 0 of the list is its normal material, 1 the flash.
  Ref<MeshRenderer> _SkinnedMeshRenderer;
  std::vector<std::shared_ptr<Material>> _enemyMaterial;
  // The warrior it fights.
  Ref<Damageable> AttackTarget;
  Ref<NavMeshAgent> _agent;
  float currentAttackTimer = 0.5f;
  Ref<Transform> Target;
  Ref<QuestManager> _questManager;
  Ref<Wallet> _wallet;
  // Set by the castle when the boss walks into it.
  bool isDeadCastle = false;
  bool _isAttack = false;
  int _startHealth = 0;
  // Played when the boss dies from a weapon's hit (type 0 or 1).
  Ref<ParticleSystem> tapParticleDamage;
  // The boss's contact volume.
  Ref<BoxCollider> _boxCollider;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;

  Kind kind() const override { return Kind::Boss; }
  float healthFraction() const override {
    return Fraction(static_cast<float>(_health), static_cast<float>(_startHealth));
  }
  // A hit; `type` 0 or 1 (weapons, taps of the old kind) plays the tap effect on a killing blow.
  void TakeDamage(int damage, int type) override;
  void DieAtCastle() override;
  void StruckBy(Damageable& warrior) override;

 private:
  Routine distanceCheck();
  Routine strike();
  Routine flashBack();
  void showMaterial(std::size_t index);
  void rangeCheck();
  void die(int type);
  bool targetAlive() const;
  void setRunning(bool running);
  void headFor(const Vector3& point);
  void stopWalking();
};

}  // namespace rp

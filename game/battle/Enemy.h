#pragma once

#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "game/battle/Damageable.h"
#include "game/battle/EnemyWarrior.h"

namespace rp {

class Animator;
class Collider;
class NavMeshAgent;
class Material;
class MeshRenderer;
class ParticleSystem;
class QuestManager;

// A foot soldier of the attack: walks to the castle, fights the first warrior it meets, and on death
// pays gold, plays a death effect and reports the kill to the director. Tagged "Enemy".
class Enemy : public Damageable {
 public:
  static constexpr const char* kTag = kEnemyTag;
  // Within this distance of its warrior the enemy strikes (and a bomber explodes).
  static constexpr float kStrikeRange = 3.0f;

  std::shared_ptr<const EnemyWarrior> _enemyWarrior;
  // The kind's model template (with a UnitBody on its root), copied under the unit at creation; its
  // parts become _animator, _SkinnedMeshRenderer, _enemyMaterial and HatElement.
  Ref<GameObject> _model;
  // The model and its animations; authored disabled, switched on after the start wait, hidden on death.
  Ref<Animator> _animator;
  // The kind's own death effect, if it has one.
  Ref<ParticleSystem> SkeletDead;
  // The body whose material flashes on hits: entry 0 of the list is its normal material, 1 the flash.
  Ref<MeshRenderer> _SkinnedMeshRenderer;
  std::vector<std::shared_ptr<Material>> _enemyMaterial;
  // Where the hat is attached.
  Ref<Transform> HatElement;
  // Health bonus factor of this template.
  float healthCoef = 0.0f;
  Ref<NavMeshAgent> _agent;
  // The contact volume that meets warriors, poison clouds and the castle; switched off at death.
  Ref<Collider> _collider;
  float currentAttackTimer = 0.5f;
  float poisonTimer = 0.0f;
  Ref<Transform> Target;
  // The warrior it fights.
  Ref<Damageable> AttackTarget;
  Ref<QuestManager> _questManager;
  Ref<GameObject> _clone;
  bool isStun = false;
  bool isPoison = false;
  int _health = 0;
  int _attack = 0;
  // The health the unit came onto the field with.
  int _fullHealth = 0;
  float _attackTimer = 0.0f;
  bool isBomber = false;
  bool _isAttack = false;
  // Which run animation flag the unit uses: "run" followed by this number.
  int runIndex = 0;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  Kind kind() const override { return Kind::Enemy; }
  float healthFraction() const override {
    return Fraction(static_cast<float>(_health), static_cast<float>(_fullHealth));
  }
  // A hit; `type` does not matter to foot soldiers.
  void TakeDamage(int damage, int type) override;
  void DieAtCastle() override;
  // Gold paid for one kill: MoneyForKill × the triple-gold bonus × the settings' kill multiplier.
  static float KillGold();
  // The triple-gold bonus multiplier (1, or 3 while the bonus runs).
  static int MoneyBonusX();

 private:
  Routine startAnimation();
  Routine distanceCheck();
  Routine flashBack();
  void showMaterial(std::size_t index);
  void rangeCheck();
  void die();
  bool targetAlive() const;
  void setRunning(bool running);
  void wearModel();
  void headFor(const Vector3& point);
  void stopWalking();
  int _runHash = 0;
  void playDeathEffect();
};

}  // namespace rp

#pragma once

#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "game/battle/Damageable.h"
#include "game/defenders/Equipment.h"
#include "game/defenders/HeadFire.h"

namespace rp {

class Animator;
class AudioSource;
class BoxCollider;
class CapsuleCollider;
class Collider;
class Material;
class MeshRenderer;
class ParticleSystem;

// A warrior in one of the two rows in front of the castle, fighting on its own: row 0 swings a sword
// at what stands in its reach, row 1 also throws a spear at it. Its equipment level (0 to 21) decides
// its look; its numbers come from its line's stat table at the start of every level. Warriors are the
// only defenders that enemies and bosses strike; their body volumes are tagged "Warrior".
class WarriorAttack_1 : public Damageable {
 public:
  static constexpr const char* kTag = kWarriorTag;
  static constexpr int kMaxLevel = 21;
  // A sword warrior lets go of a boss that stands farther off than this when its blow comes due.
  static constexpr float kSwordBossReach = 1.5f;

  int id = 0;
  // Group within the row (0 to 2) that a line upgrade step raises.
  int groupId = 0;
  // Equipment level, saved as "warriorLevel" + id.
  int warrior_Level = 0;
  // > 0 once the unit's slot is bought, saved as "warriorEnable" + id.
  int warriorEnable = 0;
  // The thrower's model animations (row 1); receives "Throw".
  Ref<Animator> childAnim;
  // 0 sword row, 1 spear row.
  int row_ID = 0;
  // The body whose material shows the equipment.
  Ref<MeshRenderer> _skinMesh;
  // 13 body materials, 9 weapon models (sword row), 4 spear templates (spear row), 4 head-fire effect
  // templates.
  std::vector<std::shared_ptr<Material>> _upgradeMaterials;
  std::vector<Ref<GameObject>> _warriorAmmunition;
  std::vector<Ref<GameObject>> _spearAmmunition;
  std::vector<Ref<GameObject>> __headFireAmmunition;
  // The line's equipment table (levels 1 … 21) and the spear line's head-fire steps.
  std::vector<Equipment> equipment;
  std::vector<HeadFire::Step> headFireSteps;
  Ref<Transform> __headPosition;
  Ref<ParticleSystem> _particleUpgrade;
  Ref<GameObject> _headFire;
  Ref<ParticleSystem> _psDead;
  // The visible model; hidden while dead.
  Ref<GameObject> _warriorsUpgrades;
  // The spear in the thrower's hand.
  Ref<GameObject> spearOBJ;
  // The sword warrior's model animations.
  Ref<Animator> _animator;
  float _health = 100.0f;
  int _attack = 0;
  float _attackTimer = 1.0f;
  // The enemy and the boss in reach.
  Ref<Damageable> _target;
  Ref<Damageable> _targetBoss;
  float _startHealth = 0.0f;
  int _startAttack = 0;
  // The rampage factor the numbers were last set at; 1 once a line hands the unit fresh ones.
  float _rampageValue = 1.0f;
  float currentAttackTimer = 0.0f;
  // The throw sound (row 1) or the blow's clang (row 0).
  Ref<AudioSource> _parentAudioSource;
  // The reach volume (a trigger on the unit itself) and the body volume (on a child tagged "Warrior").
  Ref<BoxCollider> _boxCollider;
  Ref<CapsuleCollider> _capsuleCollider;
  // The spear template thrown now.
  Ref<GameObject> projectiles;
  Ref<Transform> spawnPosition;
  // Launch force of a projectile.
  float speed = 500.0f;
  static int _animAttackKey;
  static int _animAttackKey1;
  static int _animAttackKey2;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  Kind kind() const override { return Kind::Warrior; }
  float healthFraction() const override { return Fraction(_health, _startHealth); }
  // A blow from an enemy or a boss (or bomber particles).
  void TakeDamage(int damage);
  void TakeDamage(int damage, int type) override;
  // The line's numbers; `type` 1 also brings the unit back (alive, volumes on, model shown) and records
  // them as its start values, while `type` 0 leaves a dead unit alone.
  void CheckStats(int healthValue, int attackValue, float attackTimerValue, int type);
  // One equipment level up (at most 21), re-equipped and saved.
  void UpgradeWarriors();
  // The slot is bought: re-equipped, enabled and saved.
  void AddUnit();
  void UpgradeParticlesPlay();
  void UpgradeDelay();
  // Hides the model; a positive `_dead` also plays the death effect when death effects are on.
  void Dead(int _dead);
  // Rampage: health and attack at `value` times the start values (attack truncated), as for archers.
  void Rampage(float value);
  // The thrower's release: one spear at each target in reach.
  void ShootBullet();
  // Dresses the unit for its equipment level (and the spear line's head fire).
  void CheckWarriorAmmunition();

  // The volumes are switched on (bought and not in the middle of a blow).
  bool reachEnabled() const;

 private:
  Routine attack();
  void setVolumes(bool enabled);
  void setMaterial(int index);
  void wear(const Equipment& e);
  void addHeadFire(int index);
  bool targetsAlive() const;
  // The target slot an attacker takes: _target for an enemy, _targetBoss for a boss.
  Ref<Damageable>* slotFor(const Damageable& unit);
  void launchAt(GameObject& target);
  // The menu's tutorial hint `hint` (1 sword row, 2 spear row) and the line button's CheckDeath mark.
  void showTutorialHint(int hint);
  void markLineDeath();
};

}  // namespace rp

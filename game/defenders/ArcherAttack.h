#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/defenders/Equipment.h"
#include "game/defenders/HeadFire.h"

namespace rp {

class Animator;
class AudioSource;
class BoxCollider;
class Collider;
class Damageable;
class Material;
class MeshRenderer;
class ParticleSystem;

// An archer behind the warrior rows, shooting at the enemies and bosses that come into its reach. Its
// equipment level (0 to 21) decides its look and its arrows; its numbers come from the archer line's
// stat table at the start of every level. Nothing attacks archers.
class ArcherAttack : public Behaviour {
 public:
  static Ref<ArcherAttack> Instance;
  static constexpr int kMaxLevel = 21;

  int id = 0;
  // Group (0 to 3) that an archer upgrade step raises.
  int groupId = 0;
  // Equipment level, saved as "archerLevel" + id.
  int archerLevel = 0;
  // > 0 once the archer's slot is bought, saved as "archerEnable" + id.
  int archerEnable = 0;
  // The archer's model animations; receives "Shoot" and sends the release event "ShootBullet".
  Ref<Animator> childAnim;
  Ref<MeshRenderer> _skinMesh;
  // 13 body materials, 4 projectile templates, 4 head-fire effect templates.
  std::vector<std::shared_ptr<Material>> _upgradeMaterials;
  std::vector<Ref<GameObject>> _archerAmmunition;
  std::vector<Ref<GameObject>> __headFireAmmunition;
  // The archers' equipment table (levels 1 … 21) and the spear line's head-fire steps.
  std::vector<Equipment> equipment;
  std::vector<HeadFire::Step> headFireSteps;
  Ref<Transform> __headPosition;
  Ref<ParticleSystem> _particleUpgrade;
  Ref<GameObject> _headFire;
  Ref<ParticleSystem> _psDead;
  // The visible model.
  Ref<GameObject> _archersUpgrades;
  Ref<Animator> _animator;
  float _health = 100.0f;
  int _attack = 0;
  float _startHealth = 0.0f;
  int _startAttack = 0;
  // The rampage factor the numbers were last set at; 1 once the line hands the archer fresh ones.
  float _rampageValue = 1.0f;
  bool isdead = false;
  // The shot sound.
  Ref<AudioSource> _parentAudioSource;
  // The reach volume.
  Ref<BoxCollider> _boxCollider;
  // The projectile template fired now; the scene's value until an equipment level switches it.
  Ref<GameObject> projectiles;
  // The enemy and the boss it shoots at.
  Ref<Damageable> _target;
  Ref<Damageable> _targetBoss;
  float currentAttackTimer = 0.0f;
  float _attackTimer = 1.0f;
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
  void OnAnimationEvent(const std::string& name) override;

  // As for warriors: `type` 1 also restores the archer and records its start values.
  void CheckStats(int healthValue, int attackValue, float attackTimerValue, int type);
  void UpgradeArchers();
  void AddUnit();
  void UpgradeDelay();
  void Dead(int _dead);
  // Rampage: health and attack at `value` times the start values (attack truncated).
  void Rampage(float value);
  // The release: one projectile at each target that is set.
  void ShootBullet();
  void CheckArcherAmmunition();

 private:
  Routine shoot();
  bool targetsAlive() const;
  void setMaterial(int index);
  void launchAt(GameObject& target);
};

}  // namespace rp

/*
 * Runs one archer: its targets, shooting, equipment and saved progress. Trigger contacts fill one
 * enemy slot and one boss slot; while either target lives, Update() counts down and starts
 * shoot(), which sets the animation going, and the animation's event then launches the
 * projectiles. Awake() loads the saved level before Start() dresses the archer for it, and the
 * upgrade methods change the level or enable flag and save it again.
 */
#include "game/defenders/ArcherAttack.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/battle/Damageable.h"
#include "game/defenders/DamageProjectile.h"
#include "game/defenders/HeadFire.h"
#include "game/state/AudioManager.h"
#include "services/save/SaveKeys.h"

namespace rp {

Ref<ArcherAttack> ArcherAttack::Instance;
int ArcherAttack::_animAttackKey = 0;
int ArcherAttack::_animAttackKey1 = 0;
int ArcherAttack::_animAttackKey2 = 0;

void ArcherAttack::Awake() {
  // The hashes are shared by all archers, with 0 meaning not computed yet, so the first archer to
  // wake fills them in.
  if (_animAttackKey == 0) {
    _animAttackKey = Animator::StringToHash("attack");
    _animAttackKey1 = Animator::StringToHash("attack1");
    _animAttackKey2 = Animator::StringToHash("attack2");
  }
  const std::string levelKey = keys::Key(keys::kArcherLevel, id);
  const std::string enableKey = keys::Key(keys::kArcherEnable, id);
  // Without a saved value the archer keeps the level and enable flag it was set up with.
  if (PlayerPrefs::HasKey(levelKey)) archerLevel = PlayerPrefs::GetInt(levelKey);
  if (PlayerPrefs::HasKey(enableKey)) archerEnable = PlayerPrefs::GetInt(enableKey);
  if (archerEnable > 0 && _boxCollider) _boxCollider->setEnabled(true);
}

void ArcherAttack::Start() {
  RegisterInstance(Instance, this);
  CheckArcherAmmunition();
}

void ArcherAttack::setMaterial(int index) {
  if (!_skinMesh) return;
  // The range is tested before the element is read; on failure the archer keeps its present
  // material.
  if (index < 0 || index >= static_cast<int>(_upgradeMaterials.size()) ||
      !_upgradeMaterials[static_cast<std::size_t>(index)]) {
    Debug::LogWarning("archer " + std::to_string(id) + " has no body material " + std::to_string(index));
    return;
  }
  _skinMesh->setMaterial(_upgradeMaterials[static_cast<std::size_t>(index)]);
}

// Dresses the archer for the current game level and its own level. The head fire's material is set
// first and the equipment's second, so the equipment's wins when both name one.
void ArcherAttack::CheckArcherAmmunition() {
  const HeadFire::Choice fire =
      HeadFire::ForSpearLine(headFireSteps, PlayerPrefs::GetInt(keys::Key(keys::kCurrentLevel, 1)));
  if (fire.effect >= 0) {
    setMaterial(fire.material);
    _headFire = HeadFire::Attach(__headFireAmmunition, fire.effect,
                                 __headPosition ? __headPosition.get() : transform(), _headFire.get());
  }
  // Levels count from 1 and the table from 0: level 3 reads equipment[2]. Level 0, or a level
  // beyond the table, leaves the equipment as it is.
  if (archerLevel < 1 || archerLevel > kMaxLevel || archerLevel > static_cast<int>(equipment.size())) return;
  const Equipment& e = equipment[static_cast<std::size_t>(archerLevel - 1)];
  if (e.material >= 0) {
    // The key carries no archer id, so all archers write the same stored value; reading it back at
    // once still gives this archer's own material.
    PlayerPrefs::SetInt(keys::kArcherColor, e.material);
    setMaterial(PlayerPrefs::GetInt(keys::kArcherColor));
  }
  // A negative index keeps the present projectile, and it also makes the cast below valid.
  if (e.projectile < 0) return;
  if (e.projectile < static_cast<int>(_archerAmmunition.size())) {
    projectiles = _archerAmmunition[static_cast<std::size_t>(e.projectile)];
  } else {
    Debug::LogWarning("archer " + std::to_string(id) + " has no projectile " + std::to_string(e.projectile));
  }
}

bool ArcherAttack::targetsAlive() const {
  return (_target && !_target->isdead) || (_targetBoss && !_targetBoss->isdead);
}

void ArcherAttack::OnTriggerEnter(Collider& other) {
  // Targets are kept when they leave: an archer shoots far.
  Damageable* unit = Damageable::Body(other);
  if (unit == nullptr) return;
  // Each kind has a single slot, so a newcomer replaces the earlier target of its kind, even a
  // living one.
  if (unit->kind() == Damageable::Kind::Boss) {
    _targetBoss = unit;
  } else if (unit->kind() == Damageable::Kind::Enemy) {
    _target = unit;
  }
}

void ArcherAttack::Update() {
  // The countdown stands still while there is no living target and resumes from where it stopped.
  if (isdead || !targetsAlive()) return;
  currentAttackTimer -= Time::deltaTime();
  if (currentAttackTimer > 0.0f) return;
  // Restarted before the wind-up, so the one-second wait in shoot() delays each shot but does not
  // lengthen the interval: with 3 seconds, wind-ups begin about 3 seconds apart.
  currentAttackTimer = _attackTimer;
  // Off during the wind-up; shoot() turns it on again unless the archer has died by then.
  if (_boxCollider) _boxCollider->setEnabled(false);
  StartCoroutine(shoot());
}

Routine ArcherAttack::shoot() {
  co_await WaitForSeconds(1.0f);
  static const int shootKey = Animator::StringToHash("Shoot");
  if (childAnim) childAnim->SetTrigger(shootKey);
  if (!isdead && _boxCollider) _boxCollider->setEnabled(true);
}

void ArcherAttack::OnAnimationEvent(const std::string& name) {
  // The projectile leaves at this moment of the animation, not when the trigger is set.
  if (name == "ShootBullet") ShootBullet();
}

void ArcherAttack::ShootBullet() {
  if (_parentAudioSource && AudioManager::IsSoundOn()) _parentAudioSource->Play();
  // The two slots are served separately, so with an enemy and a boss held, one shot launches two
  // projectiles.
  if (_target) launchAt(*_target->gameObject());
  if (_targetBoss) launchAt(*_targetBoss->gameObject());
}

void ArcherAttack::launchAt(GameObject& target) {
  if (!projectiles) {
    Debug::LogWarning("archer " + std::to_string(id) + " has no projectile to shoot");
    return;
  }
  const Vector3 from = spawnPosition ? spawnPosition->position() : transform()->position();
  DamageProjectile::Launch(*projectiles, from, target, _attack, speed);
}

// Type 0 is ignored for a dead archer. Type 1 also revives it and records the starting health and
// attack that Rampage() scales. Whatever the type, applied stats end a rampage by replacing its
// values and setting the factor to 1.
void ArcherAttack::CheckStats(int healthValue, int attackValue, float attackTimerValue, int type) {
  if (type == 0 && isdead) return;
  _attack = attackValue;
  _health = static_cast<float>(healthValue);
  _attackTimer = attackTimerValue;
  _rampageValue = 1.0f;
  if (type == 1) {
    isdead = false;
    if (_boxCollider) _boxCollider->setEnabled(true);
    if (_archersUpgrades) _archersUpgrades->SetActive(true);
    _startHealth = static_cast<float>(healthValue);
    _startAttack = attackValue;
  }
  if (_particleUpgrade) _particleUpgrade->Play();
}

void ArcherAttack::UpgradeArchers() {
  // Stops at kMaxLevel. The level has to rise before CheckArcherAmmunition(), which picks the
  // equipment from it.
  if (archerLevel <= kMaxLevel - 1) archerLevel += 1;
  CheckArcherAmmunition();
  PlayerPrefs::SetInt(keys::Key(keys::kArcherLevel, id), archerLevel);
}

void ArcherAttack::AddUnit() {
  CheckArcherAmmunition();
  archerEnable = 1;
  // Saved so that Awake() turns the collider on the next time this archer is created.
  PlayerPrefs::SetInt(keys::Key(keys::kArcherEnable, id), archerEnable);
  if (_particleUpgrade) _particleUpgrade->Play();
}

void ArcherAttack::UpgradeDelay() {
  isdead = false;
  if (_boxCollider) _boxCollider->setEnabled(true);
  // The present animator is kept when no child has one.
  if (Animator* model = GetComponentInChildren<Animator>(true)) _animator = model;
  if (_archersUpgrades) _archersUpgrades->SetActive(true);
}

void ArcherAttack::Dead(int _dead) {
  if (_archersUpgrades) _archersUpgrades->SetActive(false);
  // A _dead of 0 or less hides the upgrades object without playing the death effect.
  if (_dead > 0 && _psDead) _psDead->Play();
}

void ArcherAttack::Rampage(float value) {
  // Scaled from the starting values, so repeated calls do not compound and a value of 1 restores
  // them. The attack is cut to a whole number: 15 * 1.5 = 22.5 becomes 22.
  _health = _startHealth * value;
  _attack = static_cast<int>(static_cast<float>(_startAttack) * value);
  _rampageValue = value;
}

}  // namespace rp

/*
 * Drives a row warrior from target to blow to death and back. The trigger callbacks fill the enemy
 * and boss slots, and Update waits out the attack timer, switches the volumes off and starts the
 * attack coroutine, which deals the damage a second later and switches them on again. ShootBullet
 * adds the thrower's projectiles at the same targets. Level and purchase are read from PlayerPrefs
 * in Awake, before Start dresses the unit, while the line's numbers arrive through CheckStats. The
 * isdead flag holds back new blows and keeps the volumes off until CheckStats with type 1 or
 * UpgradeDelay clears it.
 */
#include "game/defenders/WarriorAttack_1.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/battle/LevelMenu.h"
#include "game/defenders/DamageProjectile.h"
#include "game/defenders/HeadFire.h"
#include "game/state/AudioManager.h"
#include "game/state/PlayerData.h"
#include "game/upgrades/WarriorsCoreUpgrade.h"
#include "services/save/SaveKeys.h"

namespace rp {

int WarriorAttack_1::_animAttackKey = 0;
int WarriorAttack_1::_animAttackKey1 = 0;
int WarriorAttack_1::_animAttackKey2 = 0;

void WarriorAttack_1::Awake() {
  // The ids are shared by all warriors; 0 means not hashed yet, so the first one to wake fills
  // them in.
  if (_animAttackKey == 0) {
    _animAttackKey = Animator::StringToHash("attack");
    _animAttackKey1 = Animator::StringToHash("attack1");
    _animAttackKey2 = Animator::StringToHash("attack2");
  }
  const std::string levelKey = keys::Key(keys::kWarriorLevel, id);
  const std::string enableKey = keys::Key(keys::kWarriorEnable, id);
  // A saved value replaces the one set on the object; without a save that one stands.
  if (PlayerPrefs::HasKey(levelKey)) warrior_Level = PlayerPrefs::GetInt(levelKey);
  if (PlayerPrefs::HasKey(enableKey)) warriorEnable = PlayerPrefs::GetInt(enableKey);
  if (warriorEnable > 0) setVolumes(true);
}

void WarriorAttack_1::Start() {
  CheckWarriorAmmunition();
}

void WarriorAttack_1::setVolumes(bool enabled) {
  if (_boxCollider) _boxCollider->setEnabled(enabled);
  if (_capsuleCollider) _capsuleCollider->setEnabled(enabled);
}

bool WarriorAttack_1::reachEnabled() const {
  return _boxCollider && _boxCollider->enabled();
}

// An index with no material logs a warning and leaves the body as it is.
void WarriorAttack_1::setMaterial(int index) {
  if (!_skinMesh) return;
  if (index < 0 || index >= static_cast<int>(_upgradeMaterials.size()) ||
      !_upgradeMaterials[static_cast<std::size_t>(index)]) {
    Debug::LogWarning("warrior " + std::to_string(id) + " has no body material " + std::to_string(index));
    return;
  }
  _skinMesh->setMaterial(_upgradeMaterials[static_cast<std::size_t>(index)]);
}

void WarriorAttack_1::CheckWarriorAmmunition() {
  // Levels count from 1 and the table from 0, so level 5 wears equipment[4]. Level 0 has no entry
  // and changes nothing.
  if (warrior_Level >= 1 && warrior_Level <= kMaxLevel && warrior_Level <= static_cast<int>(equipment.size()))
    wear(equipment[static_cast<std::size_t>(warrior_Level - 1)]);
  if (row_ID != 1) return;
  // The spear line's own level lights the throwers' heads, whatever their equipment.
  const HeadFire::Choice fire =
      HeadFire::ForSpearLine(headFireSteps, PlayerPrefs::GetInt(keys::Key(keys::kCurrentLevel, 1)));
  if (fire.effect < 0) return;
  // Comes after wear, so the fire's body material replaces the one from the equipment.
  setMaterial(fire.material);
  addHeadFire(fire.effect);
}

// A negative material or projectile means that this level keeps what the unit has. In the sword
// row the list names the models to show and the rest are hidden: {2, 5} leaves just models 2 and 5
// visible. Other rows swap the projectile template instead.
void WarriorAttack_1::wear(const Equipment& e) {
  if (e.material >= 0) setMaterial(e.material);
  if (row_ID == 0) {
    for (std::size_t i = 0; i < _warriorAmmunition.size(); ++i) {
      if (!_warriorAmmunition[i]) continue;
      const bool shown =
          std::find(e.weapons.begin(), e.weapons.end(), static_cast<int>(i)) != e.weapons.end();
      _warriorAmmunition[i]->SetActive(shown);
    }
  } else if (e.projectile < 0) {
    return;
  } else if (e.projectile < static_cast<int>(_spearAmmunition.size())) {
    projectiles = _spearAmmunition[static_cast<std::size_t>(e.projectile)];
  } else {
    Debug::LogWarning("warrior " + std::to_string(id) + " has no spear " + std::to_string(e.projectile));
  }
}

void WarriorAttack_1::addHeadFire(int index) {
  _headFire = HeadFire::Attach(__headFireAmmunition, index,
                               __headPosition ? __headPosition.get() : transform(), _headFire.get());
}

bool WarriorAttack_1::targetsAlive() const {
  return (_target && !_target->isdead) || (_targetBoss && !_targetBoss->isdead);
}

void WarriorAttack_1::Update() {
  if (isdead || !targetsAlive()) return;
  // The timer runs down only while a living target is held, and the blow starts in the same frame
  // in which it reaches zero.
  if (currentAttackTimer > 0.0f) {
    currentAttackTimer -= Time::deltaTime();
    if (currentAttackTimer > 0.0f) return;
  }
  if (row_ID == 0) {
    // A sword reaches no boss that stands off.
    if (_targetBoss &&
        math::Distance(transform()->position(), _targetBoss->transform()->position()) > kSwordBossReach)
      _targetBoss.reset();
    const int attacks[] = {_animAttackKey, _animAttackKey1, _animAttackKey2};
    const int pick = attacks[Random::Range(0, 3)];
    if (_animator) _animator->SetTrigger(pick);
  }
  // Counted from the start of the blow, so the one-second wind-up in attack is part of the
  // interval.
  currentAttackTimer = _attackTimer;
  // The volumes must go off here for attack to switch them on again, which is what makes units in
  // reach enter anew.
  setVolumes(false);
  StartCoroutine(attack());
}

Routine WarriorAttack_1::attack() {
  static const int throwKey = Animator::StringToHash("Throw");
  if (row_ID == 1 && childAnim) childAnim->SetTrigger(throwKey);
  co_await WaitForSeconds(1.0f);
  bool struck = false;
  // The slots are read after the wait, so the blow lands on whoever holds them now and not on who
  // held them when it began. An enemy and a boss both take the full attack value.
  if (_target) {
    _target->TakeDamage(_attack, 0);
    struck = true;
  }
  if (_targetBoss) {
    _targetBoss->TakeDamage(_attack, 0);
    _targetBoss->StruckBy(*this);
    struck = true;
  }
  // The sword's clang; the thrower's sound goes with the throw.
  if (row_ID == 0 && struck && _parentAudioSource && AudioManager::IsSoundOn()) _parentAudioSource->Play();
  // Back on, everything still in reach enters anew and is taken as a target again.
  if (!isdead) setVolumes(true);
}

// Returns the slot's address so that entering and leaving units go through the same choice. Null
// means a kind that warriors do not fight, such as another warrior.
Ref<Damageable>* WarriorAttack_1::slotFor(const Damageable& unit) {
  if (unit.kind() == Kind::Enemy) return &_target;
  if (unit.kind() == Kind::Boss) return &_targetBoss;
  return nullptr;
}

void WarriorAttack_1::OnTriggerEnter(Collider& other) {
  Damageable* unit = Body(other);
  if (unit == nullptr) return;
  // The latest unit to enter takes the slot, even when an earlier one is still in reach.
  if (Ref<Damageable>* slot = slotFor(*unit)) *slot = unit;
}

void WarriorAttack_1::OnTriggerExit(Collider& other) {
  Damageable* unit = Body(other);
  if (unit == nullptr) return;
  // Only the unit that leaves is let go: another one may have been taken as the target meanwhile.
  if (Ref<Damageable>* slot = slotFor(*unit); slot != nullptr && slot->get() == unit) slot->reset();
}

// With both slots filled, two projectiles leave, each launched with the full attack value. The
// hand spear is hidden first, whether or not there is a target.
void WarriorAttack_1::ShootBullet() {
  if (spearOBJ) spearOBJ->SetActive(false);
  if (_parentAudioSource && AudioManager::IsSoundOn()) _parentAudioSource->Play();
  if (_target) launchAt(*_target->gameObject());
  if (_targetBoss) launchAt(*_targetBoss->gameObject());
}

void WarriorAttack_1::launchAt(GameObject& target) {
  if (!projectiles) {
    Debug::LogWarning("warrior " + std::to_string(id) + " has no spear to throw");
    return;
  }
  const Vector3 from = spawnPosition ? spawnPosition->position() : transform()->position();
  DamageProjectile::Launch(*projectiles, from, target, _attack, speed);
}

void WarriorAttack_1::TakeDamage(int damage) {
  _health -= static_cast<float>(damage);
  // Health of exactly 0 is death: 30 less 20 and then 10 falls on the second hit. Later hits still
  // lower the number, but isdead keeps the death steps below from running twice.
  if (_health > 0.0f || isdead) return;
  // The first fallen warrior of the first level points the player at the line's fill-row button.
  const char* hintKey = row_ID == 1 ? keys::kTutorial2 : keys::kTutorial1;
  if (PlayerData::CurrentLevel() == 0 && !PlayerPrefs::HasKey(hintKey)) showTutorialHint(row_ID == 1 ? 2 : 1);
  markLineDeath();
  setVolumes(false);
  // A blow still waiting in attack checks this flag before it switches the volumes on, so a fallen
  // warrior stays out of reach.
  isdead = true;
  Dead(1);
}

// The damage type makes no difference to a warrior.
void WarriorAttack_1::TakeDamage(int damage, int /*type*/) {
  TakeDamage(damage);
}

// The menu's hint hands: 1 for the sword row, 2 for the spear row.
void WarriorAttack_1::showTutorialHint(int hint) {
  LevelMenu* menu = LevelMenu::Instance;
  if (menu == nullptr) return;
  if (hint == 1) {
    menu->openTutorial1();
  } else if (hint == 2) {
    menu->openTutorial2();
  }
}

// The row's fill-row button may now be used.
void WarriorAttack_1::markLineDeath() {
  if (WarriorsCoreUpgrade* line = WarriorsCoreUpgrade::Line(row_ID)) line->CheckDeath = true;
}

void WarriorAttack_1::Dead(int _dead) {
  if (_warriorsUpgrades) _warriorsUpgrades->SetActive(false);
  // Death effects count as on until the player's setting says otherwise, hence the default of 1.
  if (_dead > 0 && PlayerPrefs::GetInt(keys::kBlood, 1) == 1 && _psDead) _psDead->Play();
}

// Works from the start values and not the current ones, so repeated calls do not add up. A start
// attack of 15 at 1.5 becomes 22. Health is set outright, which also wipes out earlier wounds.
void WarriorAttack_1::Rampage(float value) {
  _health = _startHealth * value;
  _attack = static_cast<int>(static_cast<float>(_startAttack) * value);
  _rampageValue = value;
}

void WarriorAttack_1::CheckStats(int healthValue, int attackValue, float attackTimerValue, int type) {
  if (type == 0 && isdead) return;
  _attack = attackValue;
  _health = static_cast<float>(healthValue);
  _attackTimer = attackTimerValue;
  // The fresh numbers replace whatever Rampage had set, so the factor goes back to 1.
  _rampageValue = 1.0f;
  if (type == 1) {
    isdead = false;
    setVolumes(true);
    if (_warriorsUpgrades) _warriorsUpgrades->SetActive(true);
    _startHealth = static_cast<float>(healthValue);
    _startAttack = attackValue;
  }
  UpgradeParticlesPlay();
}

void WarriorAttack_1::UpgradeWarriors() {
  // Stops at kMaxLevel: 20 becomes 21 and 21 stays. The level has to rise before the next call,
  // which dresses the unit by it.
  if (warrior_Level <= kMaxLevel - 1) warrior_Level += 1;
  CheckWarriorAmmunition();
  PlayerPrefs::SetInt(keys::Key(keys::kWarriorLevel, id), warrior_Level);
  UpgradeParticlesPlay();
}

// The volumes are left alone here; CheckStats with type 1 switches them on, as does Awake once it
// reads the saved flag.
void WarriorAttack_1::AddUnit() {
  CheckWarriorAmmunition();
  warriorEnable = 1;
  PlayerPrefs::SetInt(keys::Key(keys::kWarriorEnable, id), warriorEnable);
  UpgradeParticlesPlay();
}

void WarriorAttack_1::UpgradeParticlesPlay() {
  if (_particleUpgrade) _particleUpgrade->Play();
}

// Brings the unit back without touching its health or attack, unlike CheckStats with type 1.
void WarriorAttack_1::UpgradeDelay() {
  isdead = false;
  setVolumes(true);
  if (_warriorsUpgrades) {
    // The model may still be hidden from Dead, so the search includes inactive objects. If it
    // finds no animator, the present one is kept.
    if (Animator* model = _warriorsUpgrades->GetComponentInChildren<Animator>(true)) _animator = model;
    _warriorsUpgrades->SetActive(true);
  }
  Debug::LogWarning(row_ID == 1 ? "Spear army is dead" : "Sword army is dead");
}

}  // namespace rp

/*
 * Runs an enemy from its stat record to its death. Awake works out the stats and puts on the model
 * and hat, Start sends it towards Target, and touching a warrior makes that warrior its
 * AttackTarget. rangeCheck decides _isAttack; Update uses it with the stun and poison flags to
 * strike, walk, stand still or lose health. Castle contact, poison and a bomber's own blast all go
 * through TakeDamage, so die() is the one place where a kill is counted and paid.
 */
#include "game/battle/Enemy.h"

#include "engine/animation/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/battle/MainBuild.h"
#include "game/battle/QuestManager.h"
#include "game/battle/UnitBody.h"
#include "game/spells/AdsButton.h"
#include "game/spells/PoisonWrapper.h"
#include "game/state/AudioManager.h"
#include "game/state/PlayerData.h"
#include "game/state/Saturating.h"
#include "game/state/Wallet.h"
#include "game/upgrades/BoostDamage.h"
#include "services/save/SaveKeys.h"
#include "services/settings/GetIds.h"

namespace rp {

namespace {
// One record shared by every enemy without its own; it is static because callers keep a reference
// to it.
const EnemyWarrior& defaultRecord() {
  static const EnemyWarrior record;
  return record;
}
}  // namespace

void Enemy::Awake() {
  currentAttackTimer = 0.5f;
  // The run animation differs by enemy, so the hash is kept in the object: runIndex 2 gives
  // "run2".
  _runHash = Animator::StringToHash("run" + std::to_string(runIndex));
  if (!_enemyWarrior)
    Debug::LogWarning("enemy '" + gameObject()->name() + "' has no stat record; using defaults");
  const EnemyWarrior& record = _enemyWarrior ? *_enemyWarrior : defaultRecord();
  // A record health of 100 with healthCoef 0.5 gives 150; any fraction is cut off.
  _health = static_cast<int>(static_cast<float>(record.health) * (1.0f + healthCoef));
  _attack = record.attack;
  _attackTimer = record.attackTimer;
  // Whole division again: at level 7 a bomber has 7 / 2 + 1 = 4 times the health, at level 1 just
  // its own.
  if (isBomber) _health = Saturating::Mul(_health, PlayerData::CurrentLevel() / 2 + 1);
  // Taken after both scalings, so it holds the health the enemy really starts with.
  _fullHealth = _health;
  // Must run before the hat is placed, because the model can replace HatElement.
  wearModel();
  if (record.hat) {
    Transform* at = HatElement ? HatElement.get() : transform();
    if (GameObject* hat = Instantiate(record.hat.get(), at)) {
      hat->transform()->setLocalPosition(Vector3(0.0f));
      hat->transform()->setLocalScale(Vector3(1.0f));
      hat->transform()->setLocalRotation(math::Identity());
      _clone = hat;
    }
  }
}

void Enemy::Start() {
  if (!_agent) _agent = GetComponent<NavMeshAgent>();
  if (!_collider) _collider = GetComponent<Collider>();
  if (_agent) _agent->speed = GetIds::Current().Enemy_Speed;
  if (Target) headFor(Target->position());
  StartCoroutine(startAnimation());
  StartCoroutine(distanceCheck());
}

void Enemy::wearModel() {
  if (!_model) return;
  GameObject* copy = Instantiate(_model.get(), transform());
  if (copy == nullptr) return;
  copy->transform()->setLocalPosition(Vector3(0.0f));
  copy->transform()->setLocalRotation(math::Identity());
  const UnitBody* parts = copy->GetComponent<UnitBody>();
  if (parts == nullptr) return;
  _animator = parts->animator;
  _SkinnedMeshRenderer = parts->body;
  // The order matters: TakeDamage shows entry 1 as the flash and flashBack returns to entry 0.
  _enemyMaterial = {parts->normal, parts->flash};
  // A model without a hat point leaves the HatElement already set.
  if (parts->hatPoint) HatElement = parts->hatPoint;
}

Routine Enemy::startAnimation() {
  // Units of a group start their animations out of step.
  co_await WaitForSeconds(Random::Range(0.0f, 0.9f));
  if (_animator) _animator->setEnabled(true);
}

void Enemy::headFor(const Vector3& point) {
  if (!_agent || !_agent->isActiveAndEnabled()) return;
  // Asking again for the same point would only make the crowd plan the path anew.
  if (!_agent->hasPath() || glm::length(_agent->destination() - point) > 0.05f) _agent->SetDestination(point);
  _agent->isStopped = false;
}

void Enemy::stopWalking() {
  // Does nothing on a disabled agent, so die() calls it before switching the agent off.
  if (_agent && _agent->isActiveAndEnabled()) _agent->isStopped = true;
}

void Enemy::setRunning(bool running) {
  if (_animator) _animator->SetBool(_runHash, running);
}

Routine Enemy::distanceCheck() {
  for (;;) {
    rangeCheck();
    // Once the castle has fallen the field clears itself.
    if (MainBuild::Isdead) TakeDamage(1000, 0);
    co_await WaitForSeconds(0.6f);
  }
}

bool Enemy::targetAlive() const {
  return AttackTarget && !AttackTarget->isdead;
}

void Enemy::rangeCheck() {
  if (targetAlive() &&
      math::Distance(transform()->position(), AttackTarget->transform()->position()) < kStrikeRange) {
    _isAttack = true;
    // A bomber spends itself on reaching strike range. This can run die() inside the call, so
    // callers have to check isdead afterwards.
    if (isBomber) TakeDamage(10000, 0);
  } else {
    _isAttack = false;
  }
}

void Enemy::Update() {
  // A dead unit strikes no more while it waits for removal.
  if (_isAttack && targetAlive() && !isStun && !isdead) {
    // The countdown starts at 0.5 s from Awake and runs only while a living target is in range and
    // the enemy is not stunned. After a strike it restarts from the record's attackTimer.
    if (currentAttackTimer <= 0.0f) {
      static const int attackHash = Animator::StringToHash("attack0");
      if (_animator) _animator->SetTrigger(attackHash);
      AttackTarget->TakeDamage(_attack, 0);
      currentAttackTimer = _attackTimer;
      // The damage is dealt at once, so the warrior may have died in the call just above.
      if (AttackTarget && AttackTarget->isdead) AttackTarget.reset();
    } else {
      currentAttackTimer -= Time::deltaTime();
    }
    setRunning(false);
    if (!isdead) stopWalking();
  }
  // Also catches a warrior that something else has killed, so the enemy can walk on in this same
  // frame.
  if (AttackTarget && AttackTarget->isdead) AttackTarget.reset();
  // A stunned unit stands where the stun caught it.
  if (isStun && !isdead) {
    setRunning(false);
    stopWalking();
  }
  // The stun test keeps this block from undoing the stop made just above.
  if (!AttackTarget && !isdead && !isStun) {
    if (Target) headFor(Target->position());
    setRunning(true);
  }
  if (isPoison) {
    if (poisonTimer <= 0.0f) {
      // Roughly one tick a second while isPoison is set: a boost damage of 10 takes 60 health each
      // time.
      TakeDamage(BoostDamage::damage + 50, 0);
      poisonTimer = 1.0f;
    } else {
      poisonTimer -= Time::deltaTime();
    }
  }
}

void Enemy::OnTriggerEnter(Collider& other) {
  if (other.CompareTag(kWarriorTag)) {
    if (Damageable* warrior = Body(other)) {
      AttackTarget = warrior;
      // Lets the fight begin on contact, without waiting for the next distance check.
      rangeCheck();
      // rangeCheck may just have killed a bomber, and a dead enemy must not be sent walking.
      if (!isdead) headFor(warrior->transform()->position());
    }
    // Colliders with the warrior tag are never tested for poison.
    return;
  }
  if (other.GetComponentInParent<PoisonWrapper>() != nullptr) isPoison = true;
}

void Enemy::OnTriggerExit(Collider& other) {
  if (other.GetComponentInParent<PoisonWrapper>() != nullptr) isPoison = false;
}

void Enemy::TakeDamage(int damage, int /*type*/) {
  _health = Saturating::Sub(_health, damage);
  showMaterial(1);
  StartCoroutine(flashBack());
  // Hits on a dead enemy still lower the health and flash, but die() runs only once.
  if (_health > 0 || isdead) return;
  die();
}

void Enemy::DieAtCastle() {
  TakeDamage(50000, 0);
}

Routine Enemy::flashBack() {
  co_await WaitForSeconds(0.2f);
  showMaterial(0);
  // Stops the start-animation wait and the distance check as well.
  StopAllCoroutines();
}

void Enemy::die() {
  QuestManager* director = _questManager ? _questManager.get() : QuestManager::Instance.get();
  if (director != nullptr) director->EnemyKillProgress();
  // Kills after the castle has fallen pay nothing, though they still count as progress.
  if (!MainBuild::Isdead) {
    if (Wallet* wallet = Wallet::Instance) wallet->SetMoney(KillGold());
  }
  if (_collider) _collider->setEnabled(false);
  AudioManager::Play(AudioManager::kEnemyDeath);
  playDeathEffect();
  if (_agent) {
    stopWalking();
    _agent->setEnabled(false);
  }
  if (_animator) _animator->gameObject()->SetActive(false);
  Destroy(gameObject(), 2.0f);
  // From here Update neither strikes nor walks, and later hits no longer reach die().
  isdead = true;
}

void Enemy::playDeathEffect() {
  // The player may switch death effects off, or have them green.
  if (PlayerPrefs::GetInt(keys::kBlood, 1) != 1) return;
  // An enemy with its own death effect plays that one, whatever colour is chosen.
  if (SkeletDead) {
    SkeletDead->Play();
    return;
  }
  QuestManager* director = _questManager ? _questManager.get() : QuestManager::Instance.get();
  if (director == nullptr) return;
  const int colour = PlayerPrefs::GetInt(keys::kBloodColor);
  // Colour values other than 0 and 1 select no effect.
  ParticleSystem* shared = colour == 0   ? director->deadParticles.get()
                           : colour == 1 ? director->greenDeadParticles.get()
                                         : nullptr;
  if (shared == nullptr) return;
  // The effect belongs to the director and serves all enemies, so it is moved to this one before
  // playing.
  shared->transform()->setPosition(transform()->position());
  shared->Play();
}

int Enemy::MoneyBonusX() {
  const AdsButton* boosts = AdsButton::Instance;
  // Without the boosts object the factor is 1, which leaves the reward unchanged.
  return boosts != nullptr ? boosts->MoneyBonusX : 1;
}

float Enemy::KillGold() {
  const GetIds& settings = GetIds::Current();
  // A saved value wins over the settings, which serve only as the default.
  const float perKill = PlayerPrefs::GetFloat(keys::kMoneyForKill, settings.Enemy_Kill_Gold);
  // With 2 per kill, a bonus of 2 and a multiplier of 3 the reward is 12.
  return perKill * static_cast<float>(MoneyBonusX()) * static_cast<float>(settings.vip_coinperkillmultiplier);
}

void Enemy::showMaterial(std::size_t index) {
  // An index past the list or an empty entry leaves the current material in place.
  if (_SkinnedMeshRenderer && index < _enemyMaterial.size() && _enemyMaterial[index])
    _SkinnedMeshRenderer->setMaterial(_enemyMaterial[index]);
}

}  // namespace rp

/*
 * Drives a boss from its start to its removal: it walks to Target, turns on a warrior that it
 * touches or that strikes it, and attacks within kStrikeRange. rangeCheck decides _isAttack, on
 * contact and from the distanceCheck loop, and Update acts on that flag every frame by striking or
 * walking. Damage arrives through TakeDamage, which flashes the body and hands a killing blow to
 * die() for the effects, money, loot and quest progress. isdead then holds back movement and
 * further hits until the object is removed.
 */
#include "game/battle/Boss.h"

#include "engine/animation/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/battle/QuestManager.h"
#include "game/state/AudioManager.h"
#include "game/state/Saturating.h"
#include "game/state/Wallet.h"
#include "services/save/SaveKeys.h"
#include "services/settings/GetIds.h"

namespace rp {

void Boss::Start() {
  isDeadCastle = false;
  if (!_agent) _agent = GetComponent<NavMeshAgent>();
  if (!_boxCollider) _boxCollider = GetComponent<BoxCollider>();
  if (_agent) _agent->speed = GetIds::Current().Enemy_Speed;
  if (Target) headFor(Target->position());
  // healthFraction divides by this, so health set before Start counts as full. Until then it is 0
  // and the fraction reads 1.
  _startHealth = _health;
  AudioManager::Play(AudioManager::kBossRoar);
  StartCoroutine(distanceCheck());
}

Routine Boss::distanceCheck() {
  for (;;) {
    rangeCheck();
    co_await WaitForSeconds(0.8f);
    // Off and on again, so that warriors already inside are met anew.
    if (_boxCollider) _boxCollider->setEnabled(false);
    co_await WaitForSeconds(0.1f);
    // Without the isdead test the loop would switch the collider back on after die() has turned it
    // off, while the object still waits for removal.
    if (_boxCollider && !isdead) _boxCollider->setEnabled(true);
  }
}

bool Boss::targetAlive() const {
  return AttackTarget && !AttackTarget->isdead;
}

void Boss::rangeCheck() {
  if (targetAlive() &&
      math::Distance(transform()->position(), AttackTarget->transform()->position()) < kStrikeRange) {
    _isAttack = true;
  } else {
    _isAttack = false;
    if (!isdead) {
      // A warrior out of reach is chased before the boss goes back to heading for Target.
      if (AttackTarget) {
        headFor(AttackTarget->transform()->position());
      } else if (Target) {
        headFor(Target->position());
      }
      setRunning(true);
    }
  }
}

void Boss::setRunning(bool running) {
  static const int runHash = Animator::StringToHash("run0");
  if (_animator) _animator->SetBool(runHash, running);
}

void Boss::headFor(const Vector3& point) {
  if (!_agent || !_agent->isActiveAndEnabled()) return;
  // Update can call this every frame, so a new path is requested only when there is none or the
  // goal has moved more than 0.05 units.
  if (!_agent->hasPath() || glm::length(_agent->destination() - point) > 0.05f) _agent->SetDestination(point);
  // Undoes stopWalking, even when the path is kept.
  _agent->isStopped = false;
}

void Boss::stopWalking() {
  if (_agent && _agent->isActiveAndEnabled()) _agent->isStopped = true;
}

void Boss::OnTriggerEnter(Collider& other) {
  Damageable* warrior = Body(other);
  if (warrior == nullptr || warrior->attacker()) return;
  AttackTarget = warrior;
  // Refreshes _isAttack at once instead of waiting for the next turn of distanceCheck.
  rangeCheck();
  if (!isdead) headFor(warrior->transform()->position());
}

void Boss::Update() {
  if (_isAttack && targetAlive() && !isdead) {
    if (currentAttackTimer <= 0.0f) {
      static const int attackHash = Animator::StringToHash("attack0");
      if (_animator) _animator->SetTrigger(attackHash);
      StartCoroutine(strike());
      // The countdown runs only while a living target is in range; with 1.5 the swings come about
      // 1.5 s apart.
      currentAttackTimer = _attackTimer;
      if (AttackTarget && AttackTarget->isdead) AttackTarget.reset();
    } else {
      currentAttackTimer -= Time::deltaTime();
    }
    setRunning(false);
    if (!isdead) stopWalking();
  }
  // Clearing a dead target here lets the next block resume the walk in the same frame.
  if (AttackTarget && AttackTarget->isdead) AttackTarget.reset();
  if (!AttackTarget && !isdead) {
    if (Target) headFor(Target->position());
    setRunning(true);
  }
}

Routine Boss::strike() {
  // The blow lands when the swing does.
  co_await WaitForSeconds(0.4f);
  // The target is read after the wait, so the blow goes to whichever warrior is the target by
  // then, and to none if it was cleared.
  if (!AttackTarget) co_return;
  AttackTarget->TakeDamage(_attack, 0);
  if (_AttackParticle) _AttackParticle->Play();
}

void Boss::TakeDamage(int damage, int type) {
  // Keeps die() from running twice, which would pay the money and count the kill again.
  if (isdead) return;
  _health = Saturating::Sub(_health, damage);
  showMaterial(1);
  StartCoroutine(flashBack());
  if (_health <= 0)
    die(type);
  else
    AudioManager::Play(AudioManager::kBossHit);
}

void Boss::DieAtCastle() {
  // Must be set before the damage, because die() passes it on to BossKillProgress.
  isDeadCastle = true;
  TakeDamage(500000, 0);
  // Asks for removal after 0.2 s, sooner than the 3.1 s that die() asks for.
  Destroy(gameObject(), 0.2f);
}

void Boss::StruckBy(Damageable& warrior) {
  // A boss that already has a target keeps it.
  if (!AttackTarget) AttackTarget = &warrior;
}

Routine Boss::flashBack() {
  co_await WaitForSeconds(0.2f);
  showMaterial(0);
}

void Boss::die(int type) {
  QuestManager* director = _questManager ? _questManager.get() : QuestManager::Instance.get();
  if (PlayerPrefs::GetInt(keys::kBlood, 1) == 1) {
    const int colour = PlayerPrefs::GetInt(keys::kBloodColor);
    // Colours other than 0 and 1 play no death effect.
    ParticleSystem* effect = colour == 0   ? _deadParticles.get()
                             : colour == 1 ? _greenDeadParticles.get()
                                           : nullptr;
    if (effect != nullptr) effect->Play();
  }
  if (type <= 1 && tapParticleDamage) tapParticleDamage->Play();
  Wallet* wallet = _wallet ? _wallet.get() : Wallet::Instance.get();
  if (wallet != nullptr) wallet->SetMoney(2.0f);
  if (_boxCollider) _boxCollider->setEnabled(false);
  if (_agent) {
    // Has to come before the agent is disabled, since stopWalking does nothing on a disabled one.
    stopWalking();
    _agent->setEnabled(false);
  }
  _health = 0;
  if (_animator) _animator->gameObject()->SetActive(false);
  std::vector<const GameObject*> drops;
  // Empty entries are left out first, so the random choice cannot land on one.
  for (const Ref<GameObject>& p : coinPickup) {
    if (p) drops.push_back(p.get());
  }
  if (!drops.empty()) {
    const GameObject* chosen =
        drops[static_cast<std::size_t>(Random::Range(0, static_cast<int>(drops.size())))];
    if (GameObject* drop = Instantiate(chosen, transform()->position(), math::Identity())) {
      if (director != nullptr) director->coinPickup = drop;
      Destroy(drop, 20.0f);
    }
  }
  // Set before the director is told, so code reached from BossKillProgress already sees the boss
  // as dead.
  isdead = true;
  if (director != nullptr) director->BossKillProgress(isDeadCastle);
  Destroy(gameObject(), 3.1f);
}

void Boss::showMaterial(std::size_t index) {
  if (_SkinnedMeshRenderer && index < _enemyMaterial.size() && _enemyMaterial[index])
    _SkinnedMeshRenderer->setMaterial(_enemyMaterial[index]);
}

}  // namespace rp

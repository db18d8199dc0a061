#include "game/battle/Boss.h"

#include "game/battle/QuestManager.h"
#include "game/defenders/WarriorAttack_1.h"
#include "game/state/Wallet.h"
#include "ui/GameUI.h"

namespace rp {

void Boss::Start() {
  isDeadCastle = false;
  _startHealth = _health;
  showHealth();
  StartCoroutine(distanceCheck());
}

Routine Boss::distanceCheck() {
  for (;;) {
    rangeCheck();
    co_await WaitForSeconds(0.8f);
    co_await WaitForSeconds(0.1f);
  }
}

bool Boss::targetAlive() const { return AttackTarget && !AttackTarget->isdead; }

void Boss::rangeCheck() {
  if (targetAlive() && math::Distance(transform()->position(), AttackTarget->transform()->position()) < kStrikeRange) {
    _isAttack = true;
  } else {
    _isAttack = false;
  }
}

void Boss::Update() {
  if (canvasElement) canvasElement->setRotation(math::Euler(55.0f, 25.0f - transform()->rotation().y, 0.0f));
  if (_isAttack && targetAlive() && !isdead) {
    if (currentAttackTimer <= 0.0f) {
      StartCoroutine(strike());
      currentAttackTimer = _attackTimer;
      if (AttackTarget && AttackTarget->isdead) AttackTarget.reset();
    } else {
      currentAttackTimer -= Time::deltaTime();
    }
  }
  if (AttackTarget && AttackTarget->isdead) AttackTarget.reset();
}

Routine Boss::strike() {
  // The blow lands when the swing does.
  co_await WaitForSeconds(0.4f);
  if (AttackTarget) AttackTarget->TakeDamage(_attack);
}

void Boss::TakeDamage(int damage, int type) {
  if (isdead) return;
  showHealth();
  _health -= damage;
  StartCoroutine(flashBack());
  if (_health <= 0) die(type);
  showHealth();
}

Routine Boss::flashBack() { co_await WaitForSeconds(0.2f); }

void Boss::die(int /*type*/) {
  Wallet* wallet = _wallet ? _wallet.get() : Wallet::Instance.get();
  if (wallet != nullptr) wallet->SetMoney(2.0f);
  _health = 0;
  std::vector<const GameObject*> drops;
  for (const Ref<GameObject>& p : coinPickup) {
    if (p) drops.push_back(p.get());
  }
  if (!drops.empty()) {
    const GameObject* chosen = drops[static_cast<std::size_t>(Random::Range(0, static_cast<int>(drops.size())))];
    if (GameObject* drop = Instantiate(chosen, transform()->position(), math::Identity())) {
      if (GameUI::Instance) GameUI::Instance->coinPickup = drop;
      Destroy(drop, 20.0f);
    }
  }
  isdead = true;
  QuestManager* director = _questManager ? _questManager.get() : QuestManager::Instance.get();
  if (director != nullptr) director->BossKillProgress(isDeadCastle);
  Destroy(gameObject(), 3.1f);
}

void Boss::showHealth() {}

}  // namespace rp

/*
 * Runs one tower site on a countdown. ActivateTower picks the kind, shows its model and sets
 * isActive; from then on Update calls payGold or heal when the timer has run out, and each of them
 * sets the timer to its own interval. DeleteTower hides the models and stops the countdown.
 */
#include "game/defenders/Tower.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "game/battle/MainBuild.h"
#include "game/state/AudioManager.h"
#include "game/state/Wallet.h"
#include "game/upgrades/ArcherCoreUpgrade.h"
#include "game/upgrades/WarriorsCoreUpgrade.h"

namespace rp {

void Tower::Start() {
  if (_warriorCoreUpgrades.empty())
    for (WarriorsCoreUpgrade* line : FindObjectsOfType<WarriorsCoreUpgrade>())
      _warriorCoreUpgrades.emplace_back(line);
  if (!_archerCoreUpgrades) _archerCoreUpgrades = FindObjectOfType<ArcherCoreUpgrade>();
  if (!_wallet) _wallet = FindObjectOfType<Wallet>();
  if (!_audioSource) {
    Transform* parent = transform()->parent();
    if (parent != nullptr) _audioSource = parent->gameObject()->GetComponent<AudioSource>();
  }
}

void Tower::Update() {
  if (!isActive) return;
  // Tested before the time is taken off, so a tower whose timer is still 0 acts in its first
  // active frame.
  if (timer <= 0.0f) {
    if (activatorId == kGold) {
      // A fallen castle earns nothing, but the timer runs on.
      if (!MainBuild::Isdead) payGold();
    } else if (activatorId == kHealing) {
      heal();
    }
  }
  timer -= Time::deltaTime();
}

void Tower::payGold() {
  // SetMoney takes a change, not a new total: TowerWrapper charges a price by passing it negated.
  if (_wallet) _wallet->SetMoney(static_cast<float>(goldAmount));
  if (_coinAddAnim) _coinAddAnim->SetTrigger("in");
  timer = goldInterval;
}

// Two picks among the first two warrior lines (the same one may come twice), then the archers.
void Tower::heal() {
  // Range leaves out its upper end, so two lines give index 0 or 1. With no lines the loop is
  // skipped and just the archers are healed.
  const int lines = std::min(static_cast<int>(_warriorCoreUpgrades.size()), 2);
  for (int i = 0; i < 2 && lines > 0; ++i) {
    if (WarriorsCoreUpgrade* line = _warriorCoreUpgrades[static_cast<std::size_t>(Random::Range(0, lines))])
      line->HealSingleWarrior(true);
  }
  if (_archerCoreUpgrades) _archerCoreUpgrades->HealSingleArcher(true);
  timer = healInterval;
}

void Tower::show(int kind) {
  for (std::size_t i = 0; i < towerSpells.size(); ++i)
    if (towerSpells[i]) towerSpells[i]->SetActive(static_cast<int>(i) == kind);
}

void Tower::ActivateTower(int id) {
  if (_audioSource && AudioManager::IsSoundOn()) _audioSource->Play();
  activatorId = id;
  show(id);
  isActive = true;
  if (pickUpParticle) pickUpParticle->SetActive(false);
}

void Tower::DeleteTower() {
  activatorId = 0;
  if (pickUpParticle) pickUpParticle->SetActive(true);
  // No index equals -1, so this hides all the models.
  show(-1);
  // The kind was set back to 0, which is also kHealing; this flag is what keeps an empty site from
  // healing.
  isActive = false;
}

}  // namespace rp

/*
 * Turns the research level into a damage factor for the catapults and keeps a separate saved count
 * of steps and cycles. The attack comes from the level of the UpgradeDetails on the same object,
 * not from that count. UpgradeDetails raises its level before calling Upgrade here, so applyAttack
 * already sees the new one.
 */
#include "game/upgrades/UpgradeCatapults.h"

#include "engine/ui/Text.h"
#include "game/catapult/CanonLevels.h"
#include "game/upgrades/UpgradeDetails.h"
#include "services/save/SaveKeys.h"
#include "services/save/SavedInt.h"

namespace rp {

namespace {
constexpr int kLevelsPerCycle = 6;
constexpr int kLastCycle = 8;
}  // namespace

void UpgradeCatapults::Start() {
  load();
  applyAttack();
}

void UpgradeCatapults::load() {
  if (!_details) _details = GetComponent<UpgradeDetails>();
  if (PlayerPrefs::HasKey(keys::kCatapultCycle))
    _cycle = SavedInt::Get(keys::kCatapultCycle, SavedInt::kLevel);
  _currentLevel = SavedInt::Get(keys::kCurrentLevelCatapult, SavedInt::kLevel);
}

void UpgradeCatapults::Upgrade() {
  // From what is saved, whichever of the research and this object woke first.
  load();
  ++_currentLevel;
  // Steps run from 0 to 5; the sixth upgrade returns to 0 and moves to the next cycle. The cycle
  // stops at 8 while the steps keep turning.
  if (_currentLevel >= kLevelsPerCycle) {
    if (_cycle < kLastCycle) ++_cycle;
    _currentLevel = 0;
    PlayerPrefs::SetInt(keys::kCatapultCycle, _cycle);
  }
  PlayerPrefs::SetInt(keys::kCurrentLevelCatapult, _currentLevel);
  applyAttack();
}

int UpgradeCatapults::attackAt(int level) const {
  if (_attack.empty()) return 0;
  if (level < 0) return _attack.front();
  return static_cast<std::size_t>(level) < _attack.size() ? _attack[static_cast<std::size_t>(level)]
                                                          : _attack.back();
}

void UpgradeCatapults::applyAttack() {
  const int attack = attackAt(_details ? _details->Level : 0);
  if (_attackDisplayText) _attackDisplayText->text = "Attack " + std::to_string(attack);
  const int first = attackAt(0);
  // Attacks of 10 and 15 give a factor of 1.5 at level 1. An empty list or a first value of zero
  // gives 1, which also avoids dividing by zero.
  CanonLevels::attackFactor = first > 0 ? static_cast<float>(attack) / static_cast<float>(first) : 1.0f;
}

}  // namespace rp

#include "game/upgrades/UpgradeCatapults.h"

#include "engine/ui/Text.h"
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
  showAttack();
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
  if (_currentLevel >= kLevelsPerCycle) {
    if (_cycle < kLastCycle) ++_cycle;
    _currentLevel = 0;
    PlayerPrefs::SetInt(keys::kCatapultCycle, _cycle);
  }
  PlayerPrefs::SetInt(keys::kCurrentLevelCatapult, _currentLevel);
  showAttack();
}

int UpgradeCatapults::attackAt(int level) const {
  if (_attack.empty()) return 0;
  if (level < 0) return _attack.front();
  return static_cast<std::size_t>(level) < _attack.size() ? _attack[static_cast<std::size_t>(level)]
                                                          : _attack.back();
}

void UpgradeCatapults::showAttack() {
  if (_attackDisplayText)
    _attackDisplayText->text = "Attack " + std::to_string(attackAt(_details ? _details->Level : 0));
}

}  // namespace rp

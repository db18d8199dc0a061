/*
 * Applies line upgrades to a group of warriors at a time and brings fallen warriors back for gold.
 * UpdateLevel strengthens the group that counter points at, then moves the counter on, so
 * successive purchases go round the groups. Returning a unit and strengthening it both go through
 * revive with the stat row in force. The fill button depends on two things: the stored CheckDeath
 * flag, refreshed by checkDeath, and a live search for a fallen unit.
 */
#include "game/upgrades/WarriorsCoreUpgrade.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "game/battle/LevelMenu.h"
#include "game/defenders/AddWarriors.h"
#include "game/defenders/WarriorAttack_1.h"
#include "game/state/Wallet.h"
#include "services/analytics/AppMetEvents.h"
#include "services/save/SaveKeys.h"

namespace rp {

Ref<WarriorsCoreUpgrade> WarriorsCoreUpgrade::Instance;

void WarriorsCoreUpgrade::Awake() {
  if (addWarriorBtn) addWarriorBtn->interactable = false;
  RegisterInstance(Instance, this);
  // Loaded in Awake because startLine, called from Start, restores the units and prices from this
  // level.
  loadLevel(keys::Key(keys::kCurrentLevel, id));
}

void WarriorsCoreUpgrade::Start() {
  _warriorLenght = static_cast<int>(_warriors.size());
  if (!_addWarriors) _addWarriors = FindObjectOfType<AddWarriors>();
  startLine(kGroups);
}

// CheckDeath is only read here, not recounted; the button stays locked until checkDeath has set
// it.
void WarriorsCoreUpgrade::FixedUpdate() {
  // Locked while nothing of the line lies on the field: a press would cost gold and bring nobody back.
  if (addWarriorBtn) addWarriorBtn->interactable = CheckDeath && anyFallen();
}

void WarriorsCoreUpgrade::countUpgrade() {
  if (_addWarriors) _addWarriors->AddUnit(id);
}

void WarriorsCoreUpgrade::revive(WarriorAttack_1& unit, const warriorLevel& row) {
  unit.CheckStats(row.Health, row.Attack, row.AttackTimer, 1);
}

void WarriorsCoreUpgrade::UpdateLevel() {
  currentLevel += 1;
  PlayerPrefs::SetInt(keys::Key(keys::kCurrentLevel, id), currentLevel);
  // Fetched after the level rises, so the group receives the row just bought.
  const warriorLevel* row = rowInForce();
  for (const Ref<WarriorAttack_1>& unit : _warriors) {
    if (!unit || unit->groupId != counter) continue;
    // A slot that is not bought has no one standing in it to strengthen.
    if (row != nullptr && !unit->isdead && unit->warriorEnable > 0) revive(*unit, *row);
    // Runs for the whole group, including fallen units and unbought slots, so they keep pace in
    // equipment although they get no stats now.
    unit->UpgradeWarriors();
  }
  // Must follow the loop, which picks its units by the current counter.
  advanceCounter(kGroups);
}

// Reaches every bought unit, fallen or standing, unlike UpdateLevel, which passes over the fallen.
void WarriorsCoreUpgrade::CheckWarriors() {
  const warriorLevel* row = rowInForce();
  if (row == nullptr) return;
  for (const Ref<WarriorAttack_1>& unit : _warriors)
    if (unit && unit->warriorEnable > 0) revive(*unit, *row);
}

void WarriorsCoreUpgrade::HealSingleWarrior(bool check) {
  if (!check) return;
  const warriorLevel* row = rowInForce();
  if (row == nullptr) return;
  // Takes the first fallen unit in list order that has at least one equipment level; the others
  // wait for another call.
  const auto first = std::find_if(_warriors.begin(), _warriors.end(), [](const Ref<WarriorAttack_1>& unit) {
    return unit && unit->warrior_Level >= 1 && unit->isdead;
  });
  if (first != _warriors.end()) revive(**first, *row);
}

bool WarriorsCoreUpgrade::checkDeath() {
  const auto standing = std::count_if(_warriors.begin(), _warriors.end(),
                                      [](const Ref<WarriorAttack_1>& unit) { return unit && !unit->isdead; });
  // A line with no units counts as ready to fill, but anyFallen still stops the sale there.
  CheckDeath = _warriors.empty() || standing <= kMostAliveToFill;
  return CheckDeath;
}

bool WarriorsCoreUpgrade::anyFallen() const {
  return std::any_of(_warriors.begin(), _warriors.end(),
                     [](const Ref<WarriorAttack_1>& unit) { return unit && unit->isdead; });
}

void WarriorsCoreUpgrade::singleRowBtn(const std::string& item) {
  if (LevelMenu* menu = LevelMenu::Instance) menu->closeTutorial();
  // Every condition is tested before the gold is taken, so a press with nobody to bring back costs
  // nothing. checkDeath recounts here, so the decision does not rest on an old flag.
  if (!_wallet || !goldReaches(fillRowPrice) || !checkDeath() || !anyFallen()) return;
  if (AppMetEvents* events = AppMetEvents::Instance) events->UpgradeItems("FillRow_Type", item);
  pay(fillRowPrice);
  updateSingleRow();
  playClick();
}

void WarriorsCoreUpgrade::updateSingleRow() {
  const auto first = std::find_if(_warriors.begin(), _warriors.end(),
                                  [](const Ref<WarriorAttack_1>& unit) { return unit && unit->isdead; });
  // The first fallen unit chooses the group. If units of groups 1 and 2 have fallen and one of
  // group 1 comes first in the list, only the fallen of group 1 return and group 2 waits for
  // another purchase.
  if (first != _warriors.end()) upgradeID = (*first)->groupId;
  if (const warriorLevel* row = rowInForce()) {
    for (const Ref<WarriorAttack_1>& unit : _warriors)
      if (unit && unit->isdead && unit->groupId == upgradeID) revive(*unit, *row);
  }
  // Recounted because the returned units may lift the line above the limit and lock the button.
  checkDeath();
}

WarriorAttack_1* WarriorsCoreUpgrade::unitWithId(int unitId) const {
  for (const Ref<WarriorAttack_1>& unit : _warriors)
    if (unit && unit->id == unitId) return unit.get();
  return nullptr;
}

bool WarriorsCoreUpgrade::slotOpen(int unitId) const {
  const WarriorAttack_1* unit = unitWithId(unitId);
  return unit != nullptr && unit->warriorEnable <= 0;
}

bool WarriorsCoreUpgrade::fillSlot(int unitId) {
  if (!slotOpen(unitId)) return false;
  // Cannot be null here, since slotOpen has just found a unit with this id.
  WarriorAttack_1* unit = unitWithId(unitId);
  // It joins with the first equipment at least, as the units a fresh install owns do: the healing
  // shrine brings back only equipped units.
  if (unit->warrior_Level < 1) unit->UpgradeWarriors();
  unit->AddUnit();
  if (const warriorLevel* row = rowInForce()) revive(*unit, *row);
  return true;
}

void WarriorsCoreUpgrade::ClearDeathCheck() {
  // Clearing the flag as well as the button keeps FixedUpdate from unlocking it again before the
  // next checkDeath.
  CheckDeath = false;
  if (addWarriorBtn) addWarriorBtn->interactable = false;
}

WarriorsCoreUpgrade* WarriorsCoreUpgrade::Line(int lineId) {
  if (WarriorsCoreUpgrade* first = Instance; first != nullptr && first->_addWarriors) {
    const auto& lines = first->_addWarriors->warriors;
    // In this list the position is the line id. An id outside it gives null without trying the
    // scene search, which serves only when there is no first line or it has no AddWarriors.
    if (lineId >= 0 && lineId < static_cast<int>(lines.size()))
      return lines[static_cast<std::size_t>(lineId)];
    return nullptr;
  }
  for (WarriorsCoreUpgrade* line : FindObjectsOfType<WarriorsCoreUpgrade>())
    if (line->id == lineId) return line;
  return nullptr;
}

}  // namespace rp

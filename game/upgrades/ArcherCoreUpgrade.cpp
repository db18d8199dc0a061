/*
 * Applies the archer line's purchases to the archers in the scene. A purchase saves the new level,
 * lifts the equipment of the group whose turn it is, then gives the row in force to the archers
 * already bought. Slots are filled one at a time by unit id and take the same row.
 */
#include "game/upgrades/ArcherCoreUpgrade.h"

#include <algorithm>

#include "game/defenders/AddArchers.h"
#include "game/defenders/ArcherAttack.h"
#include "services/save/SaveKeys.h"

namespace rp {

void ArcherCoreUpgrade::Awake() {
  loadLevel(keys::kArcherCurrentLevel);
}

void ArcherCoreUpgrade::Start() {
  _archerLenght = static_cast<int>(_archers.size());
  if (!_addArchers) _addArchers = FindObjectOfType<AddArchers>();
  startLine(kGroups);
}

void ArcherCoreUpgrade::countUpgrade() {
  if (_addArchers) _addArchers->AddUnit(id);
}

void ArcherCoreUpgrade::UpdateLevel() {
  currentLevel += 1;
  PlayerPrefs::SetInt(keys::kArcherCurrentLevel, currentLevel);
  // The counter still names this purchase's group here; it advances only at the end, so moving
  // that step up would lift a different group.
  for (const Ref<ArcherAttack>& archer : _archers)
    if (archer && archer->groupId == counter) archer->UpgradeArchers();
  CheckArchers();
  advanceCounter(kGroups);
}

void ArcherCoreUpgrade::CheckArchers() {
  const warriorLevel* row = rowInForce();
  if (row == nullptr) return;
  for (const Ref<ArcherAttack>& archer : _archers)
    if (archer && archer->archerEnable > 0) archer->CheckStats(row->Health, row->Attack, row->AttackTimer, 1);
}

void ArcherCoreUpgrade::HealSingleArcher(bool check) {
  if (!check) return;
  const warriorLevel* row = rowInForce();
  if (row == nullptr) return;
  // At most one archer comes back per call, the earliest in list order that is both equipped and
  // dead.
  const auto first = std::find_if(_archers.begin(), _archers.end(), [](const Ref<ArcherAttack>& archer) {
    return archer && archer->archerLevel >= 1 && archer->isdead;
  });
  if (first != _archers.end()) (*first)->CheckStats(row->Health, row->Attack, row->AttackTimer, 1);
}

ArcherAttack* ArcherCoreUpgrade::archerWithId(int unitId) const {
  for (const Ref<ArcherAttack>& archer : _archers)
    if (archer && archer->id == unitId) return archer.get();
  return nullptr;
}

bool ArcherCoreUpgrade::slotOpen(int unitId) const {
  const ArcherAttack* archer = archerWithId(unitId);
  // An id that no archer carries counts as closed, so fillSlot can use the pointer without a
  // check.
  return archer != nullptr && archer->archerEnable <= 0;
}

bool ArcherCoreUpgrade::fillSlot(int unitId) {
  if (!slotOpen(unitId)) return false;
  ArcherAttack* archer = archerWithId(unitId);
  // Equipped as the archers a fresh install owns, so the healing shrine can bring it back.
  if (archer->archerLevel < 1) archer->UpgradeArchers();
  archer->AddUnit();
  if (const warriorLevel* row = rowInForce())
    archer->CheckStats(row->Health, row->Attack, row->AttackTimer, 1);
  return true;
}

}  // namespace rp

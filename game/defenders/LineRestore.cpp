/*
 * Turns the saved line level into a stat row and pushes that row to the line's bought units.
 * rowIndex limits the level first by the unit count and then by the table size, and CheckWarriors
 * reads the row once for the whole line.
 */
#include "game/defenders/LineRestore.h"

#include <algorithm>
#include <string>

#include "game/defenders/ArcherAttack.h"
#include "game/defenders/WarriorAttack_1.h"
#include "services/save/SaveKeys.h"

namespace rp {

void LineRestore::Start() {
  CheckWarriors();
}

int LineRestore::lineLevel() const {
  return archerLine ? PlayerPrefs::GetInt(keys::kArcherCurrentLevel)
                    : PlayerPrefs::GetInt(keys::Key(keys::kCurrentLevel, id));
}

int LineRestore::rowIndex() const {
  if (_warriorLevel.empty()) return -1;
  // With 6 units, level 9 gives index 5; if the table has only 4 rows, the index drops to 3 with a
  // warning. The inner max keeps the upper bound at 0 for a line without units.
  const int units = static_cast<int>(archerLine ? _archers.size() : _warriors.size());
  // A damaged (negative) level plays the first row.
  int index = std::clamp(lineLevel(), 0, std::max(units - 1, 0));
  if (index >= static_cast<int>(_warriorLevel.size())) {
    Debug::LogWarning("defender line " + std::to_string(id) + " has " + std::to_string(_warriorLevel.size()) +
                      " stat rows for " + std::to_string(units) + " units; using its last row");
    index = static_cast<int>(_warriorLevel.size()) - 1;
  }
  return index;
}

void LineRestore::CheckWarriors() {
  const int index = rowIndex();
  if (index < 0) {
    Debug::LogWarning("defender line " + std::to_string(id) +
                      " has no stat rows; its units keep their numbers");
    return;
  }
  const warriorLevel& row = _warriorLevel[static_cast<std::size_t>(index)];
  if (archerLine) {
    for (const Ref<ArcherAttack>& archer : _archers) {
      // Unset references and unbought slots are skipped, so their units keep the numbers they
      // have.
      if (archer && archer->archerEnable > 0) archer->CheckStats(row.Health, row.Attack, row.AttackTimer, 1);
    }
  } else {
    for (const Ref<WarriorAttack_1>& warrior : _warriors) {
      if (warrior && warrior->warriorEnable > 0)
        warrior->CheckStats(row.Health, row.Attack, row.AttackTimer, 1);
    }
  }
}

void LineRestore::CheckAll() {
  for (LineRestore* line : FindObjectsOfType<LineRestore>()) line->CheckWarriors();
}

}  // namespace rp

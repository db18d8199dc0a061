#pragma once

#include <vector>

#include "engine/Engine.h"
#include "game/defenders/warriorLevel.h"

namespace rp {

class ArcherAttack;
class WarriorAttack_1;

// Hands one defender line's stat row to its bought units and brings them back, when the scene starts
// and whenever a level starts in place: every unit whose slot is bought takes the row in force in the
// revive form (CheckStats(..., 1)). The row in force is min(line level, unit count − 1), the line level
// being "currentLevel" + id for a warrior line and "archercurrentLevel" for the archers. This is the
// line upgrade buttons' full restore (CheckWarriors / CheckArchers) on its own, for as long as the
// scene has no upgrade buttons to do it.
class LineRestore : public Behaviour {
 public:
  // 0 sword line, 1 spear line; the archers' line has its own id that forms no level key.
  int id = 0;
  bool archerLine = false;
  // The line's stat table, at least one row per unit.
  std::vector<warriorLevel> _warriorLevel;
  std::vector<Ref<WarriorAttack_1>> _warriors;
  std::vector<Ref<ArcherAttack>> _archers;

  void Start() override;

  // The full restore of the line.
  void CheckWarriors();
  // The saved line level.
  int lineLevel() const;
  // The index of the stat row in force, or -1 when the line has no rows.
  int rowIndex() const;

  // Every line of the scene restores its units (a level starting in place).
  static void CheckAll();
};

}  // namespace rp

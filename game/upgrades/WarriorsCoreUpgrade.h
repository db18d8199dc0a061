#pragma once

#include <string>
#include <vector>

#include "game/upgrades/LineUpgrade.h"

namespace rp {

class AddWarriors;
class Button;
class WarriorAttack_1;

// The upgrade button of one warrior line (0 sword, 1 spear). A purchase raises the line's level, lifts
// one of its three groups (1, 2, 0, 1 … on a fresh line) a level of equipment and hands that group's
// living units the new numbers. The same object brings the line back: fully at every level start and
// on the heal spell, one unit at a time for the healing tower, and one group for gold through the
// fill-row button once a unit of the line has fallen.
class WarriorsCoreUpgrade : public LineUpgrade {
 public:
  static Ref<WarriorsCoreUpgrade> Instance;
  static constexpr int kGroups = 3;
  // The fill-row button only serves a line with at most this many units standing.
  static constexpr int kMostAliveToFill = 32;

  // The group the last fill-row purchase brought back.
  int upgradeID = 0;
  // The fill-row button may be used: set when a unit of the line falls, cleared at every level start.
  bool CheckDeath = false;
  Ref<Button> addWarriorBtn;
  std::vector<Ref<WarriorAttack_1>> _warriors;
  int _warriorLenght = 0;
  Ref<AddWarriors> _addWarriors;
  // Gold of one fill-row purchase.
  int fillRowPrice = 100;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

  void UpdateLevel() override;
  // Every bought unit takes the row in force in the revive form.
  void CheckWarriors();
  // The first fallen unit with equipment (level 1 or more) comes back; nothing when `check` is false.
  void HealSingleWarrior(bool check);
  // The fill-row button: `item` names the row to analytics.
  void singleRowBtn(const std::string& item);
  // The line has no units or at most 32 standing; also kept in CheckDeath.
  bool checkDeath();
  // Brings back every fallen unit of the group of the first fallen one.
  void updateSingleRow();
  // A level starts in place: the fill-row button waits for the next fall.
  void ClearDeathCheck();

  bool slotOpen(int unitId) const override;
  bool fillSlot(int unitId) override;

  // The upgrade button of warrior line `lineId`: through the slot pop-up's list, as the units reach it,
  // or by its id when the scene has no pop-up.
  static WarriorsCoreUpgrade* Line(int lineId);

 protected:
  void restoreLine() override { CheckWarriors(); }
  int unitCount() const override { return _warriorLenght; }
  void countUpgrade() override;

 private:
  bool anyFallen() const;
  WarriorAttack_1* unitWithId(int unitId) const;
  void revive(WarriorAttack_1& unit, const warriorLevel& row);
};

}  // namespace rp

#pragma once

#include <vector>

#include "game/upgrades/LineUpgrade.h"

namespace rp {

class AddArchers;
class ArcherAttack;

// The archers' upgrade button. A purchase raises the line's level, lifts one of its four groups (1, 2,
// 3, 0 … on a fresh line) a level of equipment and hands every bought archer the new numbers, so an
// archer upgrade also brings back any that had fallen.
class ArcherCoreUpgrade : public LineUpgrade {
 public:
  static constexpr int kGroups = 4;

  std::vector<Ref<ArcherAttack>> _archers;
  int _archerLenght = 0;
  Ref<AddArchers> _addArchers;

  void Awake() override;
  void Start() override;

  void UpdateLevel() override;
  // Every bought archer takes the row in force in the revive form.
  void CheckArchers();
  // The first fallen archer with equipment comes back; nothing when `check` is false.
  void HealSingleArcher(bool check);

  bool slotOpen(int unitId) const override;
  bool fillSlot(int unitId) override;

 protected:
  void restoreLine() override { CheckArchers(); }
  int unitCount() const override { return _archerLenght; }
  void countUpgrade() override;

 private:
  ArcherAttack* archerWithId(int unitId) const;
};

}  // namespace rp

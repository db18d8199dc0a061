#pragma once

#include <array>
#include <vector>

#include "game/defenders/FieldMenu.h"

namespace rp {

class Button;
class Wallet;

// What the line pop-ups share (AddWarriors for the two warrior lines, AddArchers for the archers): a
// tap on a line's on-field button opens the pop-up there for that line; it counts the upgrades each
// line gets in this level and keeps its extra button on for the first five. Nothing is saved: every
// level starts at zero.
class LinePopUp : public FieldMenu {
 public:
  // Upgrades of one line in one level for which the extra button stays on.
  static constexpr int kExtraUpgrades = 5;

  // The line whose pop-up is open.
  int _lineId = 0;
  // The lines' on-field buttons, by line id.
  std::vector<Ref<GameObject>> _buttons;
  // Each line's own part of the pop-up, by line id, shown while its pop-up is open.
  std::vector<Ref<GameObject>> lineContents;
  Ref<Button> adsButton;
  // Upgrades per line id in this level (the archers' line has id 2).
  std::array<int, 3> lineCounter{};
  Ref<Wallet> _wallet;
  // Where the pop-up stands from the tapped button (reference units).
  Vector2 offset{0.0f, 0.0f};

  void Start() override;

  // A line upgrade happened: counted up to five, the extra button follows.
  void AddUnit(int lineID);
  void DiactivateUI();
  // The extra button is on exactly while the open line has had fewer than five upgrades.
  void CheckAdsButton();

 protected:
  void open(int id);
  void closeMenus() override { DiactivateUI(); }
  virtual GameObject* popUp() const = 0;
};

}  // namespace rp

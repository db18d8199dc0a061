#pragma once

#include <array>
#include <vector>

#include "game/defenders/FieldMenu.h"

namespace rp {

class AudioSource;
class Button;
class LineUpgrade;
class Text;
class Wallet;

// What the line pop-ups share (AddWarriors for the two warrior lines, AddArchers for the archers): a
// tap on a line's on-field button opens the pop-up there for that line; it counts the upgrades each
// line gets in this level and keeps its extra button on for the first five (nothing of that is saved:
// every level starts at zero). It also sells the line's empty slots, one at a time in their authored
// order, each at its own price; a bought slot's unit joins the line for good.
class LinePopUp : public FieldMenu {
 public:
  // Upgrades of one line in one level for which the extra button stays on.
  static constexpr int kExtraUpgrades = 5;
  static constexpr int kLines = 3;

  // One empty slot for sale: the unit that stands in it once bought, and its gold.
  struct SlotOffer {
    int unitId = 0;
    int price = 0;
  };
  // The add-a-unit button of one line: its caption ("Add a unit", "Row full") and its price.
  struct SlotButton {
    Ref<Text> caption;
    Ref<Text> price;
    Ref<GameObject> priceRow;
  };

  // The line whose pop-up is open.
  int _lineId = 0;
  // The lines' on-field buttons, by line id.
  std::vector<Ref<GameObject>> _buttons;
  // Each line's own part of the pop-up, by line id, shown while its pop-up is open.
  std::vector<Ref<GameObject>> lineContents;
  Ref<Button> adsButton;
  // Upgrades per line id in this level (the archers' line has id 2).
  std::array<int, kLines> lineCounter{};
  // Per line id: the slots for sale in the order they are sold.
  std::array<std::vector<SlotOffer>, kLines> slotOffers;
  std::array<SlotButton, kLines> slotButtons;
  // Played when a slot is bought.
  Ref<AudioSource> _slotAudios;
  Ref<Wallet> _wallet;
  // Where the pop-up stands from the tapped button (reference units).
  Vector2 offset{0.0f, 0.0f};

  void Start() override;

  // A line upgrade happened: counted up to five, the extra button follows.
  void AddUnit(int lineID);
  void DiactivateUI();
  // The extra button is on exactly while the open line has had fewer than five upgrades.
  void CheckAdsButton();

  // The next slot for sale on line `lineID`, or null when the row is full.
  const SlotOffer* NextSlot(int lineID) const;
  // Buys the next slot of line `lineID` when the gold reaches its price.
  void BuyUnit(int lineID);
  // The add-a-unit button of the open line.
  void BuyUnit() { BuyUnit(_lineId); }
  // The line's add-a-unit button shows the next slot's price, or that the row is full.
  void UpdateSlotText(int lineID);
  // The line upgrade of line `lineID`, or null.
  virtual LineUpgrade* lineOf(int lineID) const = 0;

 protected:
  void open(int id);
  void closeMenus() override { DiactivateUI(); }
  virtual GameObject* popUp() const = 0;

 private:
  static bool known(int lineID) { return lineID >= 0 && lineID < kLines; }
};

}  // namespace rp

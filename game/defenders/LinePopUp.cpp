/*
 * Runs the pop-up shared by several lines, with _lineId naming the one it currently serves. open()
 * switches the contents and hands the placing to FieldMenu, while AddUnit feeds the counters
 * behind the extra button. The next slot is not stored: NextSlot asks the line upgrade each time,
 * so purchase and button text follow the line's own state.
 */
#include "game/defenders/LinePopUp.h"

#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/state/AudioManager.h"
#include "game/state/Wallet.h"
#include "game/upgrades/LineUpgrade.h"
#include "services/analytics/AppMetEvents.h"

namespace rp {

void LinePopUp::Start() {
  if (!_wallet) _wallet = FindObjectOfType<Wallet>();
  for (int line = 0; line < kLines; ++line) UpdateSlotText(line);
}

void LinePopUp::AddUnit(int lineID) {
  if (!known(lineID)) {
    Debug::LogWarning("line pop-up: there is no line " + std::to_string(lineID) + " to count");
    return;
  }
  int& count = lineCounter[static_cast<std::size_t>(lineID)];
  // The count stops at five, and from there the button needs no further update.
  if (count >= kExtraUpgrades) return;
  count += 1;
  CheckAdsButton();
}

void LinePopUp::CheckAdsButton() {
  if (!adsButton) return;
  // With four upgrades counted the button is still on; the fifth turns it off.
  adsButton->interactable = known(_lineId) && lineCounter[static_cast<std::size_t>(_lineId)] < kExtraUpgrades;
}

const LinePopUp::SlotOffer* LinePopUp::NextSlot(int lineID) const {
  const LineUpgrade* line = known(lineID) ? lineOf(lineID) : nullptr;
  if (line == nullptr) return nullptr;
  for (const SlotOffer& offer : slotOffers[static_cast<std::size_t>(lineID)])
    if (line->slotOpen(offer.unitId)) return &offer;
  return nullptr;
}

void LinePopUp::BuyUnit(int lineID) {
  const SlotOffer* offer = NextSlot(lineID);
  if (offer == nullptr || !_wallet || _wallet->GetMoney() < offer->price) return;
  const int price = offer->price;
  const int unitId = offer->unitId;
  // Not null here, since NextSlot returns an offer only for a line that has its upgrade object.
  LineUpgrade* line = lineOf(lineID);
  // The slot is filled before the gold is taken, so a refused fill costs nothing.
  if (!line->fillSlot(unitId)) return;
  _wallet->SetMoney(-static_cast<float>(price));
  if (AppMetEvents* events = AppMetEvents::Instance)
    events->UpgradeItems("Unit_Slot_" + std::to_string(lineID), std::to_string(unitId));
  if (_slotAudios && AudioManager::IsSoundOn()) _slotAudios->Play();
  UpdateSlotText(lineID);
}

void LinePopUp::UpdateSlotText(int lineID) {
  if (!known(lineID)) return;
  const SlotButton& b = slotButtons[static_cast<std::size_t>(lineID)];
  const SlotOffer* offer = NextSlot(lineID);
  if (b.caption) b.caption->text = offer != nullptr ? "Add a unit" : "Row full";
  // A full row keeps its last price text, which stays unseen because the price row is hidden
  // below.
  if (b.price && offer != nullptr) b.price->text = std::to_string(offer->price);
  if (b.priceRow) b.priceRow->SetActive(offer != nullptr);
}

void LinePopUp::open(int id) {
  _lineId = id;
  GameObject* menu = popUp();
  if (menu == nullptr) return;
  // Hidden while the line contents are switched; openAt shows it again once it is placed.
  menu->SetActive(false);
  for (std::size_t i = 0; i < lineContents.size(); ++i)
    if (lineContents[i]) lineContents[i]->SetActive(static_cast<int>(i) == id);
  openAt(*menu, At(_buttons, id), offset);
  CheckAdsButton();
}

void LinePopUp::DiactivateUI() {
  if (GameObject* menu = popUp()) menu->SetActive(false);
  isActive = false;
}

}  // namespace rp

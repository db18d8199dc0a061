#include "game/defenders/LinePopUp.h"

#include "engine/ui/Button.h"
#include "game/state/Wallet.h"

namespace rp {

void LinePopUp::Start() {
  if (!_wallet) _wallet = FindObjectOfType<Wallet>();
}

void LinePopUp::AddUnit(int lineID) {
  if (lineID < 0 || lineID >= static_cast<int>(lineCounter.size())) {
    Debug::LogWarning("line pop-up: there is no line " + std::to_string(lineID) + " to count");
    return;
  }
  int& count = lineCounter[static_cast<std::size_t>(lineID)];
  if (count >= kExtraUpgrades) return;
  count += 1;
  CheckAdsButton();
}

void LinePopUp::CheckAdsButton() {
  if (!adsButton) return;
  const bool known = _lineId >= 0 && _lineId < static_cast<int>(lineCounter.size());
  adsButton->interactable = known && lineCounter[static_cast<std::size_t>(_lineId)] < kExtraUpgrades;
}

void LinePopUp::open(int id) {
  _lineId = id;
  GameObject* menu = popUp();
  if (menu == nullptr) return;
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

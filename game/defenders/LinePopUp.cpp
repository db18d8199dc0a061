#include "game/defenders/LinePopUp.h"

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiRect.h"
#include "game/defenders/FieldMenu.h"
#include "game/state/Wallet.h"
#include "services/save/SaveKeys.h"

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
  const GameObject* at = id >= 0 && id < static_cast<int>(_buttons.size())
                             ? _buttons[static_cast<std::size_t>(id)].get()
                             : nullptr;
  UiRect* rect = menu->GetComponent<UiRect>();
  const UiRect* atRect = at != nullptr ? at->GetComponent<UiRect>() : nullptr;
  if (rect != nullptr && atRect != nullptr) FieldMenu::PlaceAt(*rect, *atRect, offset);
  for (std::size_t i = 0; i < lineContents.size(); ++i)
    if (lineContents[i]) lineContents[i]->SetActive(static_cast<int>(i) == id);
  menu->SetActive(true);
  isActive = false;
  StopCoroutine(_arming);
  _arming = StartCoroutine(arm());
  CheckAdsButton();
}

Routine LinePopUp::arm() {
  co_await WaitForSeconds(kOpeningDelay);
  isActive = true;
  _arming = 0;
}

void LinePopUp::Update() {
  if (!isActive || Input::touchCount() < 1) return;
  // The first level's hints keep the pop-up open until the tutorial is over.
  if (!PlayerPrefs::HasKey(keys::kTutorialUI)) return;
  if (!EventSystem::IsPointerOverGameObject(Input::GetTouch(0).fingerId)) DiactivateUI();
}

void LinePopUp::DiactivateUI() {
  if (GameObject* menu = popUp()) menu->SetActive(false);
  isActive = false;
}

}  // namespace rp

#include "game/defenders/TowerWrapper.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiRect.h"
#include "game/defenders/FieldMenu.h"
#include "game/defenders/LinePopUp.h"
#include "game/defenders/Tower.h"
#include "game/spells/ButtonInfo.h"
#include "game/state/Wallet.h"
#include "services/save/SaveKeys.h"

namespace rp {

namespace {

template <class T>
T* At(const std::vector<Ref<T>>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)].get()
                                                             : nullptr;
}

}  // namespace

void TowerWrapper::Start() {
  if (!_wallet) _wallet = FindObjectOfType<Wallet>();
}

void TowerWrapper::hideMenus() {
  for (const Ref<GameObject>& menu : _mainTowerButtonsWrapper)
    if (menu) menu->SetActive(false);
  isActive = false;
}

void TowerWrapper::ActivateTowerButtonsWrapper(int id) {
  if (id < 0 || id >= kSites) {
    Debug::LogWarning("towers: there is no site " + std::to_string(id));
    return;
  }
  towerId = id;
  hideMenus();
  GameObject* menu =
      _mainTowerButtonsWrapper[static_cast<std::size_t>(towersBusy[static_cast<std::size_t>(id)])].get();
  if (menu == nullptr) return;
  const GameObject* site = At(_buttons, id);
  UiRect* rect = menu->GetComponent<UiRect>();
  const UiRect* siteRect = site != nullptr ? site->GetComponent<UiRect>() : nullptr;
  if (rect != nullptr && siteRect != nullptr) FieldMenu::PlaceAt(*rect, *siteRect, Vector2(0.0f, menuRaise));
  menu->SetActive(true);
  StopCoroutine(_arming);
  _arming = StartCoroutine(arm());
}

Routine TowerWrapper::arm() {
  co_await WaitForSeconds(LinePopUp::kOpeningDelay);
  isActive = true;
  _arming = 0;
}

void TowerWrapper::Update() {
  if (!isActive || Input::touchCount() < 1) return;
  if (!PlayerPrefs::HasKey(keys::kTutorialUI)) return;
  if (!EventSystem::IsPointerOverGameObject(Input::GetTouch(0).fingerId)) hideMenus();
}

void TowerWrapper::ActivateTower(int id) {
  const ButtonInfo* info = At(_towerButtonInfo, id);
  if (info == nullptr) {
    Debug::LogWarning("towers: there is no tower kind " + std::to_string(id));
    return;
  }
  if (!_wallet || _wallet->GetMoney() < info->price) return;
  UseTower(id);
  _wallet->SetMoney(-static_cast<float>(info->price));
}

void TowerWrapper::UseTower(int kind) {
  if (Tower* tower = At(towers, towerId)) tower->ActivateTower(kind);
  hideMenus();
  towersBusy[static_cast<std::size_t>(towerId)] = 1;
}

void TowerWrapper::DeleteTower() {
  if (Tower* tower = At(towers, towerId)) tower->DeleteTower();
  towersBusy[static_cast<std::size_t>(towerId)] = 0;
  hideMenus();
}

}  // namespace rp

/*
 * Links the field's tower menus to the tower sites and the wallet. Opening a menu stores the site
 * in towerId, and the build or remove that follows works on that stored site, so the menu call has
 * to come first. towersBusy records the outcome and decides which menu the site opens next.
 */
#include "game/defenders/TowerWrapper.h"

#include "game/defenders/Tower.h"
#include "game/spells/ButtonInfo.h"
#include "game/state/Wallet.h"

namespace rp {

void TowerWrapper::Start() {
  if (!_wallet) _wallet = FindObjectOfType<Wallet>();
}

void TowerWrapper::closeMenus() {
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
  closeMenus();
  // The busy flag doubles as the menu index: 0 opens the build menu, 1 the remove menu.
  GameObject* menu =
      _mainTowerButtonsWrapper[static_cast<std::size_t>(towersBusy[static_cast<std::size_t>(id)])].get();
  if (menu != nullptr) openAt(*menu, At(_buttons, id), Vector2(0.0f, menuRaise));
}

void TowerWrapper::ActivateTower(int id) {
  const ButtonInfo* info = At(_towerButtonInfo, id);
  if (info == nullptr) {
    Debug::LogWarning("towers: there is no tower kind " + std::to_string(id));
    return;
  }
  // Gold equal to the price is enough: 100 buys a tower that costs 100. Without a wallet nothing
  // is built.
  if (!_wallet || _wallet->GetMoney() < info->price) return;
  UseTower(id);
  _wallet->SetMoney(-static_cast<float>(info->price));
}

void TowerWrapper::UseTower(int kind) {
  if (Tower* tower = At(towers, towerId)) tower->ActivateTower(kind);
  closeMenus();
  towersBusy[static_cast<std::size_t>(towerId)] = 1;
}

void TowerWrapper::DeleteTower() {
  if (Tower* tower = At(towers, towerId)) tower->DeleteTower();
  towersBusy[static_cast<std::size_t>(towerId)] = 0;
  closeMenus();
}

}  // namespace rp

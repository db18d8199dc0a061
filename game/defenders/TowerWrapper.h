#pragma once

#include <array>
#include <vector>

#include "game/defenders/FieldMenu.h"

namespace rp {

class ButtonInfo;
class Tower;
class Wallet;

// The four tower sites: a tap on a free site opens the build menu with the tower kinds and their
// prices, a tap on a built one the remove menu. Building charges the kind's price; removing returns
// nothing. Nothing is saved: every level starts with free sites.
class TowerWrapper : public FieldMenu {
 public:
  static constexpr int kSites = 4;

  // The site whose menu is open.
  int towerId = 0;
  // Per site: 0 free, 1 built.
  std::array<int, kSites> towersBusy{};
  // The sites' on-field buttons.
  std::vector<Ref<GameObject>> _buttons;
  // [0] the build menu, [1] the remove menu.
  std::array<Ref<GameObject>, 2> _mainTowerButtonsWrapper;
  std::vector<Ref<Tower>> towers;
  // The price of each kind, by kind.
  std::vector<Ref<ButtonInfo>> _towerButtonInfo;
  Ref<Wallet> _wallet;
  // How far above its site's button a menu opens (reference units).
  float menuRaise = 45.0f;

  void Start() override;

  void ActivateTowerButtonsWrapper(int id);
  // Builds kind `id` on the open site when the gold reaches its price.
  void ActivateTower(int id);
  void DeleteTower();

 protected:
  void closeMenus() override;

 private:
  void UseTower(int kind);
};

}  // namespace rp

/*
 * Builds the upgrade bar and the field menus with one shared kit.
 */
#include "app/scenes/screens/ScreenBuilders.h"

namespace rp {

void BuildUpgradeScreens(GameSceneParts& parts) {
  ScreenKit kit;
  BuildUpgradeBar(kit, parts);
  BuildFieldMenus(kit, parts);
}

}  // namespace rp

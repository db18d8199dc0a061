/*
 * Creates the AdsButton and Rampage components and hands both to the builder of their screens.
 * Rampage takes its wallet and the defenders' upgrade lines from GameSceneParts, so those must be
 * filled in before this runs.
 */
#include "app/scenes/assembly/GameScene.h"
#include "app/scenes/screens/ScreenBuilders.h"
#include "game/spells/AdsButton.h"
#include "game/spells/Rampage.h"
#include "game/state/Wallet.h"
#include "game/upgrades/ArcherCoreUpgrade.h"
#include "game/upgrades/WarriorsCoreUpgrade.h"

namespace rp {

void BuildBoosts(GameSceneParts& parts) {
  GameObject* root = GameObject::Create("Boosts");
  auto* boosts = root->AddComponent<AdsButton>();
  // Made before the research, whose rampage item it is the effect of.
  auto* rampage = GameObject::Create("Rampage", root->transform())->AddComponent<Rampage>();
  rampage->_wallet = parts.wallet;
  const DefenderLines& lines = parts.defenderLines;
  // Missing sword or spear lines are skipped, which keeps null out of the list; the archers' line
  // is passed on as it is.
  for (WarriorsCoreUpgrade* line : {lines.sword, lines.spear})
    if (line != nullptr) rampage->_warriorsLine.emplace_back(line);
  rampage->_archersLine = lines.archers;
  parts.rampage = rampage;
  ScreenKit kit;
  BuildBoostScreens(kit, parts, *boosts, *rampage);
}

}  // namespace rp

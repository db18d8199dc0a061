/*
 * Plays a headless level with all three kinds of tower and checks each by its result: fallen
 * warriors stand up, arrows appear and gold comes in. The towers are bought first and two warriors
 * are struck down, then 13 seconds of play are stepped while sets gather what was seen. The gold
 * is compared with the balance left after buying.
 */
#include <gtest/gtest.h>

#include <iostream>
#include <set>

#include "app/Assets.h"
#include "app/HeadlessPlay.h"
#include "app/scenes/content/TowerContent.h"
#include "game/defenders/DamageProjectile.h"
#include "game/defenders/TowerWrapper.h"
#include "game/defenders/WarriorAttack_1.h"
#include "game/state/Wallet.h"
#include "services/save/SaveKeys.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

// A level of the real game with one tower of each kind bought when play starts.
TEST(TowersLevelTest, EveryKindOfTowerDoesItsWorkOnALevel) {
  test::TestWorld world;
  PlayerPrefs::SetInt(keys::kLevel, 4);
  PlayerPrefs::SetInt(keys::kTutorialUI, 1);
  HeadlessPlay play(world.engine());
  ASSERT_TRUE(play.start());
  // Set after the start, so that nothing granted while starting can shift the sum, which begins at
  // exactly 2000.
  PlayerPrefs::SetFloat(keys::kMoney, 2000.0f);
  const TowerContent content = TowerContent::Load(AssetDir() / "defenders");
  TowerWrapper* towers = FindObjectOfType<TowerWrapper>();
  ASSERT_NE(towers, nullptr);
  for (int kind = 0; kind < 3; ++kind) {
    towers->ActivateTowerButtonsWrapper(kind);
    towers->ActivateTower(kind);
    EXPECT_EQ(towers->towersBusy[static_cast<std::size_t>(kind)], 1);
  }
  const int afterBuying = 2000 - content.healing.price - content.arrows.price - content.gold.price;
  EXPECT_EQ(Wallet::StoredMoney(), afterBuying);
  // Two bought sword warriors fall before the first attackers arrive.
  std::vector<WarriorAttack_1*> fallen;
  for (WarriorAttack_1* w : FindObjectsOfType<WarriorAttack_1>())
    if (w->row_ID == 0 && w->warriorEnable > 0 && fallen.size() < 2) fallen.push_back(w);
  ASSERT_EQ(fallen.size(), 2u);
  for (WarriorAttack_1* w : fallen) w->TakeDamage(1000000);

  // An arrow is seen in many frames but enters the set once. Arrows are told from other
  // projectiles by their damage alone.
  std::set<const DamageProjectile*> arrows;
  std::set<const WarriorAttack_1*> healed;
  while (play.playTime() < 13.0) {
    play.step();
    for (DamageProjectile* p : FindObjectsOfType<DamageProjectile>())
      if (p->attackDamage == content.arrowDamage) arrows.insert(p);
    // Once in the set a warrior stays counted, even if he falls again later.
    for (WarriorAttack_1* w : fallen)
      if (!w->isdead) healed.insert(w);
  }
  std::cout << "tower arrows " << arrows.size() << ", warriors healed " << healed.size() << ", gold "
            << Wallet::StoredMoney() << std::endl;
  EXPECT_EQ(healed.size(), 2u) << "the shrine brings two fallen warriors back within two of its rounds";
  EXPECT_GE(arrows.size(), 2u) << "the arrow tower shoots the attackers that come in range";
  // Three payments in 13 s (at 0, 5 and 10 s), besides the kills.
  EXPECT_GE(Wallet::StoredMoney(), afterBuying + 3 * content.goldAmount);
}

}  // namespace
}  // namespace rp

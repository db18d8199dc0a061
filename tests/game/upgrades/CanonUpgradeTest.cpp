/*
 * Drives the catapult upgrade through the game scene and checks what a purchase changes: gold,
 * saved counters, the target ring, the model, the blast and the button's face. A test plants saved
 * values first and then calls load, since the scene takes its state from them as it comes up. A
 * purchase advances a counter that sets the ring's size; when it passes 2 it wraps to zero and
 * moves canonLevel up, and that level picks the row of ring, model, radius, cooldown and blast.
 * Separately saved purchase totals drive the price, the picture and the maximum.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/catapult/CanonArsenal.h"
#include "game/catapult/CanonLevels.h"
#include "game/catapult/Projectile3D.h"
#include "game/upgrades/CanonUpgrade.h"
#include "tests/ui/ScreensFixture.h"

namespace rp {
namespace {

// The catapult's upgrade button in the real game scene, pressed like a finger on the menu.
class CanonUpgradeTest : public test::ScreensTest {
 protected:
  // Writes just the first-start flag and the gold, so canon keys planted by a test, or left by an
  // earlier load in the same test, carry over into the scene.
  void load(float gold = 1'000'000.0f) {
    PlayerPrefs::SetInt(keys::kFirstStart, 1);
    PlayerPrefs::SetFloat(keys::kMoney, gold);
    loadGame();
  }
  CanonUpgrade& upgrade() { return *CanonUpgrade::Instance; }
  Projectile3D& catapult() { return *Projectile3D::Instance; }
  CanonArsenal& arsenal() { return *catapult().GetComponent<CanonArsenal>(); }
  // A press of the button, then the ring's half-second growth.
  void buy() {
    tap("CanonUpgradeButton");
    world.advance(0.6);
  }
  float ringScale() { return catapult().targetCircle->transform()->localScale().x; }
  // Rings are compared by name: the one in use is a copy of a circleType entry, and a copy carries
  // the source's name with "(Clone)" added. An absent ring or an empty slot gives false.
  bool ringIs(int k) {
    return catapult().targetCircle && catapult().circleType[static_cast<std::size_t>(k)] &&
           catapult().targetCircle->name() ==
               catapult().circleType[static_cast<std::size_t>(k)]->name() + "(Clone)";
  }
  // Gives the index of the one active picture, -1 when none is active and 99 when several are, so
  // comparing with an index also proves that no second picture is showing.
  int shownPicture() {
    int shown = -1;
    for (std::size_t i = 0; i < upgrade().canonImage.size(); ++i)
      if (upgrade().canonImage[i]->activeSelf()) shown = shown < 0 ? static_cast<int>(i) : 99;
    return shown;
  }
  bool active(const Ref<GameObject>& o) { return o && o->activeSelf(); }
};

TEST_F(CanonUpgradeTest, AFreshCatapultShowsTheFirstRowAndItsRingAtTwiceItsSize) {
  load();
  world.advance(0.6);
  // A fresh start begins at 1, not 0, which is why its first model change comes after two
  // purchases and the later ones after three.
  EXPECT_EQ(upgrade().counter, 1);
  EXPECT_EQ(upgrade().canonLevel, 0);
  EXPECT_TRUE(ringIs(0));
  EXPECT_FLOAT_EQ(ringScale(), 2.0f);
  EXPECT_EQ(upgrade().levelDisplayText->text, "Level 1");
  EXPECT_EQ(upgrade().priceDisplayText[0]->text, "250");
  EXPECT_EQ(upgrade().priceDisplayText[1]->text, "250");
  EXPECT_EQ(shownPicture(), 0);
}

TEST_F(CanonUpgradeTest, TheSecondPurchaseOfAFreshStartMovesTheCatapultToItsNextModelLevel) {
  load();
  buy();
  EXPECT_EQ(upgrade().counter, 2);
  EXPECT_FLOAT_EQ(ringScale(), 2.25f);
  EXPECT_EQ(upgrade().canonLevel, 0);

  buy();
  EXPECT_EQ(upgrade().canonLevel, 1);
  EXPECT_TRUE(ringIs(1));
  EXPECT_EQ(catapult().targetCircle->transform()->parent(), catapult().targetParent->transform());
  EXPECT_FLOAT_EQ(ringScale(), 1.75f);
  EXPECT_TRUE(catapult().Explosion.sameTarget(catapult().blueExplosion));
  EXPECT_EQ(catapult().blastRadius, 3);
  EXPECT_FLOAT_EQ(catapult().coolDownTime, GetIds::Current().Canon_CoolTime_1);
  EXPECT_EQ(catapult().BlastExplosion.get(), arsenal().Blast(1));
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kCanonCounter), 0);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kCanonCycleCounter), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kCanonLevel), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kCanonCurrentLevel), 2);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kCanonLevelCounter), 2);
  // The blast multiplies by the purchases, and the blast's look follows the model level.
  EXPECT_EQ(CanonLevels::currentLevel(), 2);
  EXPECT_EQ(CanonLevels::canonLevel(), 1);
}

TEST_F(CanonUpgradeTest, TheModelChangesAtPurchasesTwoFiveAndEightAndTheRingGrowsInThreeSteps) {
  load();
  // The ring is 1.75 plus 0.25 for each counter step. Purchase 1 leaves the counter at 2 and the
  // ring at 2.25; purchase 2 wraps it to 0, giving 1.75 and model level 1; purchases 3 and 4 give
  // 2.0 and 2.25 before the next wrap.
  const int models[] = {0, 1, 1, 1, 2, 2, 2, 3};
  const float rings[] = {2.25f, 1.75f, 2.0f, 2.25f, 1.75f, 2.0f, 2.25f, 1.75f};
  for (int purchase = 1; purchase <= 8; ++purchase) {
    buy();
    EXPECT_EQ(upgrade().canonLevel, models[purchase - 1]) << "after purchase " << purchase;
    EXPECT_FLOAT_EQ(ringScale(), rings[purchase - 1]) << "after purchase " << purchase;
  }
  EXPECT_EQ(arsenal().shownModel(), 1) << "model level 3 shows the second model";
  EXPECT_EQ(upgrade().levelDisplayText->text, "Level 9");
  EXPECT_EQ(upgrade().priceDisplayText[0]->text, std::to_string(250 * 9));
}

TEST_F(CanonUpgradeTest, EachModelLevelAppliesItsRowAndOneOutsideTheTableShowsTheFirst) {
  struct Case {
    int canonLevel;
    int ring, model, radius;
    float coolDown;
    int blast;
  };
  const GetIds& defaults = GetIds::Current();
  // Entry 25 lies past the last level, 20, and gets the values of row 0. The radius does not
  // simply rise with the level: it is 5 at 13, 4 at 14 and 5 again at 15.
  const Case cases[] = {
      {0, 0, 0, 3, defaults.Canon_CoolTime_1, 0},   {5, 2, 1, 3, defaults.Canon_CoolTime_1, 5},
      {6, 0, 2, 4, defaults.Canon_CoolTime_2, 6},   {12, 0, 4, 4, defaults.Canon_CoolTime_2, 12},
      {13, 1, 4, 5, defaults.Canon_CoolTime_3, 13}, {14, 2, 4, 4, defaults.Canon_CoolTime_3, 14},
      {15, 0, 4, 5, defaults.Canon_CoolTime_3, 15}, {20, 2, 5, 5, defaults.Canon_CoolTime_3, 20},
      {25, 0, 0, 3, defaults.Canon_CoolTime_1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("canonLevel " + std::to_string(c.canonLevel));
    PlayerPrefs::SetInt(keys::kCanonLevel, c.canonLevel);
    load();
    EXPECT_TRUE(ringIs(c.ring));
    EXPECT_EQ(arsenal().shownModel(), c.model);
    EXPECT_EQ(catapult().blastRadius, c.radius);
    EXPECT_FLOAT_EQ(catapult().coolDownTime, c.coolDown);
    EXPECT_EQ(catapult().BlastExplosion.get(), arsenal().Blast(c.blast));
    // The muzzle flash shares the ring's index: 0 yellow, 1 blue, 2 green.
    const Ref<GameObject> muzzles[] = {catapult().yellowExplosion, catapult().blueExplosion,
                                       catapult().greenExplosion};
    EXPECT_TRUE(catapult().Explosion.sameTarget(muzzles[c.ring]));
  }
}

TEST_F(CanonUpgradeTest, TheLastModelLevelStaysOnceReached) {
  PlayerPrefs::SetInt(keys::kCanonLevel, 20);
  // With the counter at 2, the next purchase completes a cycle, the point where the model level
  // would otherwise rise.
  PlayerPrefs::SetInt(keys::kCanonCounter, 2);
  load();
  buy();
  EXPECT_EQ(upgrade().canonLevel, 20);
  EXPECT_EQ(upgrade().cycleCounter, 1);
  EXPECT_EQ(upgrade().counter, 0);
}

TEST_F(CanonUpgradeTest, ThePictureFollowsThePurchaseCount) {
  // The pairs sit on both sides of each change: the picture moves on at 8, 17, 26, 35 and 47
  // purchases.
  const std::pair<int, int> cases[] = {{0, 0},  {7, 0},  {8, 1},  {16, 1}, {17, 2}, {25, 2},
                                       {26, 3}, {34, 3}, {35, 4}, {46, 4}, {47, 5}, {63, 5}};
  for (const auto& [purchases, picture] : cases) {
    PlayerPrefs::SetInt(keys::kCanonLevelCounter, purchases);
    load();
    EXPECT_EQ(shownPicture(), picture) << purchases << " purchases";
  }
}

TEST_F(CanonUpgradeTest, TheSixtyFourthPurchaseShowsMaxLevelAndTheButtonThenOpensTheCatapultComingWindow) {
  PlayerPrefs::SetInt(keys::kCanonLevelCounter, 63);
  // Both totals are planted because they are saved apart: the picture goes by kCanonLevelCounter
  // and the price by kCanonCurrentLevel.
  PlayerPrefs::SetInt(keys::kCanonCurrentLevel, 63);
  load();
  EXPECT_EQ(upgrade().levelDisplayText->text, "Level 64");
  EXPECT_TRUE(active(upgrade().priceWrapper));
  EXPECT_FALSE(active(upgrade().purchaseBlockImage->gameObject()));

  buy();
  EXPECT_EQ(upgrade().canonLevelCounter, 64);
  EXPECT_EQ(upgrade().levelDisplayText->text, "Max Level");
  EXPECT_TRUE(active(upgrade().purchaseBlockImage->gameObject()));
  EXPECT_FALSE(active(upgrade().priceWrapper));
  EXPECT_EQ(upgrade().button->sprite, upgrade().buttonSprite[1]);
  // Gold changes no longer touch the button.
  Wallet::Instance->SetMoney(-Wallet::Instance->GetMoney());
  EXPECT_FALSE(active(upgrade().adsBlockImage));
  EXPECT_EQ(upgrade().levelDisplayText->text, "Max Level");

  const int bought = upgrade().currentLevel;
  tap("CanonUpgradeMaxButton");
  settle();
  EXPECT_TRUE(shown(hud().CanonComingUI));
  EXPECT_EQ(upgrade().currentLevel, bought) << "the block covers the button";

  // A later scene keeps the maximum.
  tap("CanonComingOkButton");
  load();
  EXPECT_EQ(upgrade().levelDisplayText->text, "Max Level");
  EXPECT_TRUE(active(upgrade().purchaseBlockImage->gameObject()));
}

TEST_F(CanonUpgradeTest, AGoldShortPurchaseDoesNothingAndTheButtonOffersTheVideo) {
  load(249.0f);
  EXPECT_TRUE(active(upgrade().adsBlockImage));
  EXPECT_FALSE(active(upgrade().priceWrapper));
  EXPECT_EQ(upgrade().button->sprite, upgrade().buttonSprite[1]);
  // Calling Upgrade directly goes round the covering offer and shows that the method itself checks
  // the gold.
  upgrade().Upgrade("Canon");
  EXPECT_EQ(upgrade().currentLevel, 0);
  EXPECT_EQ(Wallet::StoredMoney(), 249);
  tap("CanonUpgradeAdsButton");
  settle();
  EXPECT_TRUE(shown(hud().AdsWindowsUI));
  EXPECT_EQ(hud().boostLevelName, "upgrade_canon");

  // One more gold: the offer goes and the price shows.
  Wallet::Instance->SetMoney(1.0f);
  EXPECT_FALSE(active(upgrade().adsBlockImage));
  EXPECT_TRUE(active(upgrade().priceWrapper));
  EXPECT_EQ(upgrade().button->sprite, upgrade().buttonSprite[0]);
}

TEST_F(CanonUpgradeTest, APurchaseChargesThePriceAndReportsTheNewLevel) {
  // With a step of 300 and three levels bought, the price is 300 * 4 = 1200, which leaves 50 of
  // the 1250 gold.
  settings().UpgradeIncrementCoin = 300;
  PlayerPrefs::SetInt(keys::kCanonCurrentLevel, 3);
  load(1250.0f);
  EXPECT_EQ(upgrade().GetCurrentPrice(), 1200);
  buy();
  EXPECT_EQ(Wallet::StoredMoney(), 50);
  EXPECT_EQ(upgrade().currentLevel, 4);
  const auto reported = events("Upgrade");
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(keysOf(reported[0]), std::vector<std::string>{"Canon"});
  EXPECT_EQ(reported[0]["params"]["Canon"], "4");
  // The video's reward upgrades without the charge.
  upgrade().UseUpgrade();
  EXPECT_EQ(upgrade().currentLevel, 5);
  // The next level would have cost 1500, so UseUpgrade neither charges the gold nor requires it.
  EXPECT_EQ(Wallet::StoredMoney(), 50);
}

}  // namespace
}  // namespace rp

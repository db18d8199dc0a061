/*
 * Puts one extreme integer into the save, plays a level to its end, goes through collect or retry
 * into the next scene, and hands what was left to the case's own check. One test body serves the
 * whole table: a row names the key, the value and a function that judges the Played record or the
 * game's static state. That check runs after the second scene has started, so it sees values that
 * were both read and written back.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "app/HeadlessPlay.h"
#include "app/scenes/assembly/Scenes.h"
#include "game/battle/Enemy.h"
#include "game/state/Wallet.h"
#include "game/upgrades/BoostDamage.h"
#include "game/upgrades/CanonUpgrade.h"
#include "game/upgrades/TapDamage.h"
#include "game/upgrades/UpgradeDetails.h"
#include "services/save/SaveKeys.h"
#include "services/save/SavedInt.h"
#include "tests/support/TestWorld.h"
#include "ui/GameUI.h"

namespace rp {
namespace {

// What a level played on a save edited to an extreme left behind.
struct Played {
  // Taken when the first level ends, before collect or retry loads the next one.
  LevelReport report;
  int goldPaid = 0;  // by collect after a win
  int saved = 0;     // the edited key once the next level has started
};

struct ExtremeCase {
  const char* name;
  const char* key;
  int value;
  // Runs while the second scene is alive, so it may use instances such as CanonUpgrade::Instance
  // and search for objects.
  std::function<void(const Played&)> check;
};

// GoogleTest finds this by its name and argument type and uses it to show the parameter in
// messages; without it the struct would be printed as raw bytes.
void PrintTo(const ExtremeCase& c, std::ostream* out) {
  *out << c.name;
}

// A save edited by hand (or damaged) to the ends of a 32-bit integer drives the real game scene through a
// level and its collect or retry: the game reads the value at the nearest end of its range with one
// warning and counts on without overflow (the test build stops at any).
class ExtremeSaveTest : public ::testing::TestWithParam<ExtremeCase> {};

TEST_P(ExtremeSaveTest, TheGamePlaysOnWithTheValueHeldToItsRange) {
  const ExtremeCase& c = GetParam();
  test::TestWorld world;
  // Created before the scene starts, so a warning given during loading is caught as well.
  test::LogCapture log;
  PlayerPrefs::SetInt(keys::kFirstStart, 1);
  PlayerPrefs::SetInt(c.key, c.value);
  HeadlessPlay play(world.engine());
  ASSERT_TRUE(play.start());
  Played played;
  played.report = play.playUntilEnd(300.0);
  ASSERT_NE(played.report.outcome, LevelReport::Outcome::Playing) << played.report.line();

  // Gold and load count are both read before the window is closed, since closing it pays the
  // reward and leads to the next load.
  const int gold = Wallet::StoredMoney();
  const int loads = world.engine().scenes().loadCount();
  // Each outcome has its own way on: a win is collected, a loss is retried. Either one must load a
  // scene.
  if (played.report.outcome == LevelReport::Outcome::Won) {
    GameUI::Instance->closePlayerWinner();
  } else {
    GameUI::Instance->RestartGame(1);
  }
  // The load does not have to come at once, so up to 120 frames are allowed; the assert below then
  // tells a load from a timeout.
  for (int i = 0; i < 120 && world.engine().scenes().loadCount() == loads; ++i) world.frames(1);
  ASSERT_GT(world.engine().scenes().loadCount(), loads);
  // Lets the new scene start up, so that what it does to the save at a level start is included in
  // the values read next.
  world.frames(2);
  played.goldPaid = Wallet::StoredMoney() - gold;
  played.saved = PlayerPrefs::GetInt(c.key);

  // The count covers both scenes, so reading the same key again after the reload must not warn a
  // second time.
  EXPECT_EQ(log.count("saved '" + std::string(c.key) + "'"), 1) << "one warning per key and run";
  c.check(played);
}

bool Won(const Played& p) {
  return p.report.outcome == LevelReport::Outcome::Won;
}

INSTANTIATE_TEST_SUITE_P(
    Extremes, ExtremeSaveTest,
    ::testing::Values(
        ExtremeCase{"LevelMinusOne", keys::kLevel, -1,
                    [](const Played& p) { EXPECT_EQ(p.report.level, 1) << "shown as the first level"; }},
        ExtremeCase{"LevelIntMin", keys::kLevel, INT_MIN,
                    [](const Played& p) { EXPECT_EQ(p.report.level, 1); }},
        ExtremeCase{"LevelIntMax", keys::kLevel, INT_MAX,
                    [](const Played& p) { EXPECT_EQ(p.report.level, SavedInt::kLevel.high + 1); }},
        ExtremeCase{"RewardIntMax", keys::kLastLevelReward, INT_MAX,
                    [](const Played& p) {
                      // Collect pays only after a win, so the amounts below mean nothing
                      // otherwise. A failed assert leaves just this function.
                      ASSERT_TRUE(Won(p));
                      EXPECT_EQ(p.saved, SavedInt::kAmount.high);
                      // A float cannot hold every large whole number, so the difference of two
                      // balances may be off by some gold.
                      EXPECT_NEAR(p.goldPaid, SavedInt::kAmount.high, 128) << "gold is a float";
                    }},
        ExtremeCase{"RewardIntMin", keys::kLastLevelReward, INT_MIN,
                    [](const Played& p) {
                      ASSERT_TRUE(Won(p));
                      EXPECT_GT(p.goldPaid, 0) << "a win never takes gold";
                      // The negative value counts as nothing: the new reward equals what this win
                      // paid, with no debt carried over.
                      EXPECT_EQ(p.saved, p.goldPaid) << "the reward starts again from the win's draw";
                    }},
        ExtremeCase{"BoostDamageIntMax", keys::kBoostDamage, INT_MAX,
                    [](const Played& p) {
                      EXPECT_TRUE(Won(p));
                      EXPECT_EQ(BoostDamage::damage, SavedInt::kDamage.high);
                    }},
        ExtremeCase{"BoostDamageIntMin", keys::kBoostDamage, INT_MIN,
                    [](const Played&) { EXPECT_EQ(BoostDamage::damage, 0) << "no hit heals"; }},
        ExtremeCase{"TapDamageIntMin", keys::kTapDamageValue, INT_MIN,
                    [](const Played&) { EXPECT_EQ(TapDamage::TapDamageValue, 0); }},
        ExtremeCase{"CatapultPurchasesIntMax", keys::kCanonCurrentLevel, INT_MAX,
                    [](const Played&) {
                      const CanonUpgrade& upgrade = *CanonUpgrade::Instance;
                      EXPECT_EQ(upgrade.currentLevel, SavedInt::kLevel.high);
                      // The usual 250 * (level + 1), taken at the highest level allowed. Holding
                      // the level to its range also keeps this product within an int.
                      EXPECT_EQ(upgrade.GetCurrentPrice(), 250 * (SavedInt::kLevel.high + 1));
                    }},
        ExtremeCase{"ResearchLevelIntMax", "Level0", INT_MAX,
                    [](const Played&) {
                      int maxed = 0;
                      for (const UpgradeDetails* item : FindObjectsOfType<UpgradeDetails>())
                        maxed += item->Id == 0 && item->maxed() ? 1 : 0;
                      // The key "Level0" belongs to the item with Id 0, and exactly one such item
                      // must exist and be maxed.
                      EXPECT_EQ(maxed, 1);
                    }},
        ExtremeCase{"TripleGoldLevelsIntMax", keys::kCoin3xLevelLeft, INT_MAX,
                    [](const Played& p) {
                      EXPECT_EQ(Enemy::MoneyBonusX(), 3);
                      // Two level starts have happened by now, the played one and the one after
                      // collect or retry, hence high - 2.
                      EXPECT_EQ(p.saved, SavedInt::kLevel.high - 2) << "one level off at each start";
                    }},
        ExtremeCase{"TripleGoldLevelsIntMin", keys::kCoin3xLevelLeft, INT_MIN,
                    [](const Played&) { EXPECT_EQ(Enemy::MoneyBonusX(), 1); }},
        ExtremeCase{"AttemptsIntMax", keys::kGameCouner, INT_MAX,
                    [](const Played& p) {
                      ASSERT_TRUE(Won(p));
                      EXPECT_EQ(p.saved, 0) << "a win starts the count again";
                    }}),
    [](const ::testing::TestParamInfo<ExtremeCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace rp

/*
 * Checks the castle by hitting it through TakeDamage and moving the simulated clock, then reading
 * its health, its bar, the destroyed flag and the haptics. Each test builds a battle with a chosen
 * castle health first, since every later step works on the castle that build creates. Destruction
 * shows in state shared beyond the castle: the static Isdead flag, the time scale and the result
 * window. The tests after a continue let the castle fall, hand control to the director and then
 * watch the same castle in the next level.
 */
#include <gtest/gtest.h>

#include "engine/device/Device.h"
#include "tests/game/BattleFixture.h"

namespace rp {
namespace {

class MainBuildTest : public ::testing::Test {
 protected:
  // The health goes into the fixture before its build, because the castle takes its total from
  // there: build(10) gives totalHealth 10.
  void build(int health = 20) {
    battle.castleHealth = health;
    battle.build({test::BattleFixture::Level{1, 0, 1}});
  }
  MainBuild& castle() { return *battle.castle; }

  test::TestWorld world;
  test::BattleFixture battle{world};
};

TEST_F(MainBuildTest, TenHitsDestroyACastleOfTenAndTheFailedWindowOpensOnce) {
  build(10);
  EXPECT_EQ(castle().totalHealth, 10);
  EXPECT_FLOAT_EQ(castle().healthBar(), 1.0f);
  test::LogCapture log;
  for (int i = 1; i <= 9; ++i) {
    castle().TakeDamage(1);
    // The bar is health over total, so after the third hit it reads 7 / 10 = 0.7.
    EXPECT_NEAR(castle().healthBar(), 1.0f - 0.1f * static_cast<float>(i), 1e-5f);
  }
  EXPECT_FALSE(MainBuild::Isdead);
  castle().TakeDamage(1);
  EXPECT_TRUE(MainBuild::Isdead);
  EXPECT_EQ(castle().health, 0);
  EXPECT_EQ(castle().healthBar(), 0.0f);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_TRUE(battle.hud->isPopUp);
  EXPECT_EQ(battle.hud->resultCaption(), "Level 1");
  castle().TakeDamage(5);  // ignored once destroyed
  EXPECT_EQ(castle().health, 0);
  int failures = 0;
  // The comparison adds 1 for a line containing "failed" and 0 otherwise. The capture began before
  // the first hit, so a second opening by the ignored hit would make the count 2.
  for (const auto& line : log.lines()) failures += line.find("failed") != std::string::npos;
  EXPECT_EQ(failures, 1);
}

TEST_F(MainBuildTest, TwoBossHitsOfFiveDestroyACastleOfTen) {
  build(10);
  castle().TakeDamage(5);
  EXPECT_FALSE(MainBuild::Isdead);
  castle().TakeDamage(5);
  EXPECT_TRUE(MainBuild::Isdead);
}

TEST_F(MainBuildTest, RepairWaitsTenSecondsThenAddsOnePerSecond) {
  build(20);
  castle().TakeDamage(3);
  world.advance(9.9);
  EXPECT_EQ(castle().health, 17);
  // isRecover is already true during the wait, before the first point is added.
  EXPECT_TRUE(castle().isRecover);
  world.advance(0.2);
  EXPECT_EQ(castle().health, 18);
  castle().TakeDamage(1);  // a hit during the repair does not restart the wait
  EXPECT_EQ(castle().health, 17);
  // The clock now stands at 11.1 s after the first hit, so the step due at 11 s has run: 17 + 1 =
  // 18.
  world.advance(1.0);
  EXPECT_EQ(castle().health, 18);
  world.advance(2.0);
  EXPECT_EQ(castle().health, 20);
  EXPECT_NEAR(castle().healthBar(), 1.0f, 1e-5f);
  // Reaching full health does not clear isRecover at once; the flag is checked a further second
  // later.
  world.advance(1.0);
  EXPECT_FALSE(castle().isRecover);
}

TEST_F(MainBuildTest, AContactStopsTheRepairAtItsNextStep) {
  build(20);
  castle().TakeDamage(4);
  world.advance(11.5);  // 10 s wait, then +1 at 10 s and +1 at 11 s
  EXPECT_EQ(castle().health, 18);
  // Set by hand in place of a real contact. The step due at 12 s sees it and ends the repair
  // without adding a point.
  castle().IsEnter = true;
  world.advance(1.0);
  EXPECT_EQ(castle().health, 18);
  EXPECT_FALSE(castle().isRecover);
  castle().IsEnter = false;
  world.advance(20.0);
  EXPECT_EQ(castle().health, 18);  // only the next hit starts a repair again
}

class CastleAfterAContinueTest : public MainBuildTest {
 protected:
  // The castle falls, and the player continues into the next level in place.
  void fallAndContinue() {
    build(10);
    castle().TakeDamage(10);
    ASSERT_TRUE(MainBuild::Isdead);
    battle.director().AdsPlayerContinue();
    Time::setTimeScale(1.0f);  // as the continue's reward does
    world.frames(1);
    ASSERT_FALSE(MainBuild::Isdead);
  }
};

TEST_F(CastleAfterAContinueTest, ItKeepsNoHealthAndRisesByRepairOnly) {
  fallAndContinue();
  EXPECT_EQ(castle().health, 0);
  EXPECT_EQ(castle().healthBar(), 0.0f);
  world.advance(9.7);
  EXPECT_EQ(castle().health, 0);
  world.advance(0.4);  // ten seconds after the hit that broke it
  EXPECT_EQ(castle().health, 1);
  world.advance(1.0);
  EXPECT_EQ(castle().health, 2);
  // The total is still 10 after the continue, so 2 / 10 = 0.2.
  EXPECT_NEAR(castle().healthBar(), 0.2f, 1e-5f);
}

TEST_F(CastleAfterAContinueTest, AHitBeforeAnyRepairDestroysItAgain) {
  fallAndContinue();
  // Five seconds lie within the ten-second wait, so health is still 0 and a hit of 1 is enough.
  world.advance(5.0);
  castle().TakeDamage(1);
  EXPECT_TRUE(MainBuild::Isdead);
  EXPECT_EQ(castle().health, 0);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_EQ(battle.hud->resultCaption(), "Level 2");
}

TEST_F(MainBuildTest, HitsPulseTheHapticsUnlessVibrationIsOff) {
  build(20);
  Device& device = world.engine().system<Device>();
  castle().TakeDamage(1);
  EXPECT_EQ(device.hapticPulses(), 1);
  // The setting is looked up at each hit, so a change takes effect without rebuilding the castle.
  PlayerPrefs::SetInt(keys::kVibration, 0);
  castle().TakeDamage(1);
  EXPECT_EQ(device.hapticPulses(), 1);
  PlayerPrefs::SetInt(keys::kVibration, 1);
  castle().TakeDamage(1);
  EXPECT_EQ(device.hapticPulses(), 2);
}

}  // namespace
}  // namespace rp

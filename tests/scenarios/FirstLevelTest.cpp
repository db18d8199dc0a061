/*
 * Plays the first level to each of its two ends. With the defenders dismissed the enemies reach
 * the castle and it falls; with every enemy killed on sight the level is won after a short delay.
 * Both tests then check the report, the castle's health and the stopped clock.
 */
#include <gtest/gtest.h>

#include "app/HeadlessPlay.h"
#include "engine/ui/UiWindow.h"
#include "game/battle/Boss.h"
#include "game/battle/Enemy.h"
#include "game/battle/MainBuild.h"
#include "game/battle/QuestManager.h"
#include "tests/scenarios/NoDefenders.h"
#include "tests/support/TestWorld.h"
#include "ui/GameUI.h"

namespace rp {
namespace {

TEST(FirstLevelTest, WithNoDefendersTheEnemiesWalkInAndTheCastleFalls) {
  test::TestWorld world;
  test::DismissDefenders();
  HeadlessPlay play(world.engine());
  ASSERT_TRUE(play.start());
  // Kept from the start, as the number of kills needed to bring the castle down is compared with
  // it later.
  const int castleHealth = MainBuild::Instance->totalHealth;
  // Nothing reaches the castle in the first seconds: the field is 45 units long.
  world.advance(8.0);
  EXPECT_EQ(MainBuild::Instance->health, castleHealth);
  const LevelReport r = play.playUntilEnd(300.0);
  EXPECT_EQ(r.outcome, LevelReport::Outcome::Lost) << r.line();
  EXPECT_EQ(r.level, 1);
  EXPECT_TRUE(MainBuild::Isdead);
  EXPECT_EQ(MainBuild::Instance->health, 0);
  EXPECT_EQ(MainBuild::Instance->healthBar(), 0.0f);
  // Every attacker that walked in died there and counts as a kill.
  EXPECT_GE(r.enemiesKilled, castleHealth);
  EXPECT_EQ(r.enemiesTotal, QuestManager::Instance->_tempTotalEnemies);
  EXPECT_FALSE(QuestManager::isWinner);
  // The game stands still once the level is decided, after a loss here and after a win in the next
  // test.
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_EQ(GameUI::Instance->resultCaption(), "Level 1");
  EXPECT_TRUE(GameUI::Instance->FailedWindow->gameObject()->activeSelf());
  // rfind with position 0 can match only at the start, so this is a prefix test; the rest of the
  // line varies with the time taken.
  EXPECT_EQ(r.line().rfind("level 1: lost in ", 0), 0u) << r.line();
}

TEST(FirstLevelTest, KillingEveryEnemyWinsTwoSecondsAfterTheLastKill) {
  test::TestWorld world;
  test::LogCapture log;
  HeadlessPlay play(world.engine());
  ASSERT_TRUE(play.start());
  double lastKill = -1.0;
  int spawnedAtLastKill = 0;
  // The time limit ends the loop if no win comes, and the outcome check below then fails.
  while (play.report().outcome == LevelReport::Outcome::Playing && play.playTime() < 120.0) {
    for (Enemy* e : FindObjectsOfType<Enemy>()) {
      if (e->isdead) continue;
      e->TakeDamage(1000000, 0);
      lastKill = play.playTime();
      // Kept with each kill, so after the loop it holds the number spawned up to the last one.
      spawnedAtLastKill = QuestManager::Instance->totalEnemies;
    }
    for (Boss* b : FindObjectsOfType<Boss>()) b->TakeDamage(1000000, 0);
    play.step();
  }
  const LevelReport r = play.report();
  EXPECT_EQ(r.outcome, LevelReport::Outcome::Won) << r.line();
  EXPECT_EQ(r.level, 1);
  // The 0.05 s allows for the last kill being timed before its frame is stepped and for the delay
  // ending on a whole frame.
  EXPECT_NEAR(r.seconds - lastKill, 2.0, 0.05);
  EXPECT_TRUE(log.contains("Delay Winner is run"));
  // A group may come in the frame the window opens, with the game already won.
  EXPECT_EQ(r.enemiesKilled, spawnedAtLastKill);
  EXPECT_EQ(MainBuild::Instance->health, MainBuild::Instance->totalHealth);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_FLOAT_EQ(GameUI::Instance->levelProgress(), 1.0f);
}

}  // namespace
}  // namespace rp

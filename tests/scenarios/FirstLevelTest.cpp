#include <gtest/gtest.h>

#include "app/HeadlessPlay.h"
#include "game/battle/Boss.h"
#include "game/battle/Enemy.h"
#include "game/battle/MainBuild.h"
#include "game/battle/QuestManager.h"
#include "tests/support/TestWorld.h"
#include "ui/GameUI.h"

namespace rp {
namespace {

TEST(FirstLevelTest, KillingEveryEnemyWinsTwoSecondsAfterTheLastKill) {
  test::TestWorld world;
  test::LogCapture log;
  HeadlessPlay play(world.engine());
  ASSERT_TRUE(play.start());
  double lastKill = -1.0;
  while (play.report().outcome == LevelReport::Outcome::Playing && play.playTime() < 120.0) {
    for (Enemy* e : FindObjectsOfType<Enemy>()) {
      if (e->isdead) continue;
      e->TakeDamage(1000000, 0);
      lastKill = play.playTime();
    }
    for (Boss* b : FindObjectsOfType<Boss>()) b->TakeDamage(1000000, 0);
    play.step();
  }
  const LevelReport r = play.report();
  EXPECT_EQ(r.outcome, LevelReport::Outcome::Won) << r.line();
  EXPECT_EQ(r.level, 1);
  EXPECT_NEAR(r.seconds - lastKill, 2.0, 0.05);
  EXPECT_TRUE(log.contains("Delay Winner is run"));
  EXPECT_EQ(r.enemiesKilled, QuestManager::Instance->totalEnemies);
  EXPECT_EQ(MainBuild::Instance->health, MainBuild::Instance->totalHealth);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_FLOAT_EQ(GameUI::Instance->levelProgress(), 1.0f);
}

}  // namespace
}  // namespace rp

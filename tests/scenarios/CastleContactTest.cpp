#include <gtest/gtest.h>

#include "app/HeadlessPlay.h"
#include "engine/ui/UiWindow.h"
#include "game/battle/Boss.h"
#include "game/battle/Enemy.h"
#include "game/battle/MainBuild.h"
#include "game/battle/QuestManager.h"
#include "services/save/SaveKeys.h"
#include "services/settings/GetIds.h"
#include "tests/scenarios/NoDefenders.h"
#include "tests/support/TestWorld.h"
#include "ui/GameUI.h"

namespace rp {
namespace {

// The settings record the boot scene would have made, with the castle's health of the test.
void Settings(int castleHealth) {
  GameObject::Create("GetIds")->AddComponent<GetIds>()->Castle_Health = castleHealth;
}

TEST(CastleContactTest, TenEnemiesWalkingInDestroyACastleOfTen) {
  test::TestWorld world;
  test::DismissDefenders();
  Settings(10);
  HeadlessPlay play(world.engine());
  ASSERT_TRUE(play.start());
  ASSERT_EQ(MainBuild::Instance->totalHealth, 10);
  while (!MainBuild::Isdead && play.playTime() < 120.0) {
    play.step();
    // Without defenders every kill is an attacker that reached the castle.
    const int arrived = QuestManager::Instance->countEnemyUnit;
    if (!MainBuild::Isdead) {
      ASSERT_LT(arrived, 10);
      ASSERT_EQ(MainBuild::Instance->health, 10 - arrived);
    }
  }
  EXPECT_TRUE(MainBuild::Isdead);
  EXPECT_GE(QuestManager::Instance->countEnemyUnit, 10);
  EXPECT_EQ(MainBuild::Instance->health, 0);
}

TEST(CastleContactTest, ABossWalkingInAsTheLastUnitWinsAtOnce) {
  test::TestWorld world;
  test::DismissDefenders();
  Settings(1000);
  PlayerPrefs::SetInt(keys::kLevel, 4);  // the first level with a boss
  HeadlessPlay play(world.engine());
  ASSERT_TRUE(play.start());
  ASSERT_EQ(QuestManager::Instance->currentQuest()->Boss, 1);
  Ref<Boss> boss;
  double bossDied = -1.0;
  while (play.report().outcome == LevelReport::Outcome::Playing && play.playTime() < 120.0) {
    play.step();
    if (!boss) {
      for (Boss* b : FindObjectsOfType<Boss>()) boss = b;
    }
    if (!boss) continue;
    // From the boss's arrival on the field nothing but the boss walks.
    for (Enemy* e : FindObjectsOfType<Enemy>()) {
      if (!e->isdead) e->TakeDamage(1000000, 0);
    }
    if (boss->isdead && bossDied < 0) bossDied = play.playTime();
  }
  ASSERT_TRUE(boss) << "the boss was removed too soon to be looked at";
  EXPECT_TRUE(boss->isDeadCastle);
  EXPECT_EQ(play.report().outcome, LevelReport::Outcome::Won);
  EXPECT_NEAR(play.playTime(), bossDied, 0.05);  // no delay
  EXPECT_EQ(MainBuild::Instance->health, 995);
  EXPECT_EQ(QuestManager::Instance->countBossUnit, 1);
}

TEST(CastleContactTest, ABossThatBreaksTheCastleLosesTheLevelEvenAsTheLastUnit) {
  test::TestWorld world;
  test::DismissDefenders();
  Settings(5);
  PlayerPrefs::SetInt(keys::kLevel, 4);
  HeadlessPlay play(world.engine());
  ASSERT_TRUE(play.start());
  // Every enemy dies where it stands; only the boss reaches the castle, and its 5 break it.
  bool bossSeen = false;
  while (play.report().outcome == LevelReport::Outcome::Playing && play.playTime() < 120.0) {
    play.step();
    bossSeen = bossSeen || !FindObjectsOfType<Boss>().empty();
    if (!bossSeen) continue;
    for (Enemy* e : FindObjectsOfType<Enemy>()) {
      if (!e->isdead) e->TakeDamage(1000000, 0);
    }
  }
  EXPECT_EQ(play.report().outcome, LevelReport::Outcome::Lost);
  EXPECT_FALSE(QuestManager::isWinner);
  EXPECT_FALSE(GameUI::Instance->WinnerWindow->gameObject()->activeSelf());
}

}  // namespace
}  // namespace rp

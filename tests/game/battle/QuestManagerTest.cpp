/*
 * Checks how the director chooses a level, spawns its groups and bosses, counts deaths and decides
 * the win, and how it carries on after a continue. Most tests build a list of level definitions,
 * start play through the menu and step the simulated clock, then compare the director's counters
 * with the enemies and bosses actually present. The saved preferences are part of the input: the
 * level number, the tutorial flag and the keys that start play at once are set before the step
 * that reads them. Deaths are caused directly through TakeDamage, so their moment is exact.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tests/game/BattleFixture.h"

namespace rp {
namespace {

using Level = test::BattleFixture::Level;

class QuestManagerTest : public ::testing::Test {
 protected:
  // Past the tutorial: a level started from the menu runs at once.
  void SetUp() override { PlayerPrefs::SetInt(keys::kTutorialUI, 1); }
  std::vector<Level> levels(int count, Level each = {}) {
    return std::vector<Level>(static_cast<std::size_t>(count), each);
  }

  // Plays frames until `seconds` of game time have passed, noting the game time of every frame on which
  // new groups appeared.
  std::vector<double> spawnTimes(double seconds) {
    std::vector<double> times;
    std::size_t seen = battle.enemies().size();
    const double end = world.engine().clock().time + seconds;
    while (world.engine().clock().time < end) {
      world.frames(1);
      const std::size_t now = battle.enemies().size();
      if (now > seen) times.push_back(world.engine().clock().time);
      seen = now;
    }
    return times;
  }

  // One hit far larger than the enemies' health, so that a call counts as one death.
  void kill(Enemy* e) { e->TakeDamage(100000, 0); }

  test::TestWorld world;
  test::BattleFixture battle{world};
};

TEST_F(QuestManagerTest, LevelChoiceStaysInsideTheDefinitionList) {
  struct Case {
    int level, lo, hi;
  };
  // With 30 definitions, levels 0 to 29 play their own index. Levels 30 to 50 draw from 5 to 29,
  // and from 51 on the draw narrows to 15 to 29.
  const Case cases[] = {{0, 0, 0}, {29, 29, 29}, {30, 5, 29}, {50, 5, 29}, {51, 15, 29}, {400, 15, 29}};
  battle.build(levels(30));
  for (const Case& c : cases) {
    PlayerPrefs::SetInt(keys::kLevel, c.level);
    std::set<int> drawn;
    // The widest range holds 25 values. If they are equally likely, 500 draws miss a given end
    // with a chance of (24/25)^500, about one in a billion, so both ends can be asserted exactly.
    for (int i = 0; i < 500; ++i) {
      battle.director().CheckWaveLevel();
      drawn.insert(battle.director()._waveLevel);
    }
    // The set is ordered, so its first and last elements are the smallest and largest index drawn.
    EXPECT_EQ(*drawn.begin(), c.lo) << "level " << c.level;
    EXPECT_EQ(*drawn.rbegin(), c.hi) << "level " << c.level;
  }
}

TEST_F(QuestManagerTest, AShortListReplaysFromAllItHasInsteadOfIndicesBelowZero) {
  battle.build(levels(10));
  // Level 12 lies past the ten definitions, so an index has to be drawn, and it must stay within 0
  // to 9.
  PlayerPrefs::SetInt(keys::kLevel, 12);
  test::LogCapture log;
  for (int i = 0; i < 200; ++i) {
    battle.director().CheckWaveLevel();
    EXPECT_GE(battle.director()._waveLevel, 0);
    EXPECT_LT(battle.director()._waveLevel, 10);
  }
  EXPECT_TRUE(log.contains("only 10 level definitions"));
}

TEST_F(QuestManagerTest, TheTestSwitchPlaysTheFixedLevel) {
  // The switch and the fixed number are set before build, as the level is chosen while the scene
  // is built. The saved level 11 differs from 4 so that the two sources cannot be confused.
  battle.testLevel = true;
  battle.levelNo = 4;
  PlayerPrefs::SetInt(keys::kLevel, 11);
  battle.build(levels(30));
  EXPECT_EQ(battle.director()._waveLevel, 4);
  EXPECT_EQ(battle.playerData->GetLevel(), 4);
  battle.playerData->SetLevel();
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kLevel), 12);  // the store advances regardless
  EXPECT_EQ(battle.playerData->GetLevel(), 4);
}

TEST_F(QuestManagerTest, WiringCountsEveryEnemyOfTheDefinitionOnce) {
  battle.build({Level{4, 0, 3}});
  EXPECT_EQ(battle.director()._tempTotalEnemies, 12);
  // Four waves of three make 12. A repeated call has to count afresh; adding to the old total
  // would give 24.
  battle.director().SetEnemyTarget();
  EXPECT_EQ(battle.director()._tempTotalEnemies, 12);
  for (const auto& group : battle.director()._quest[0].WavePrefabs) {
    for (Enemy* e : group->GetComponentsInChildren<Enemy>(true)) {
      EXPECT_EQ(e->Target.get(), battle.director().Target.get());
      EXPECT_EQ(e->_questManager.get(), &battle.director());
    }
  }
}

TEST_F(QuestManagerTest, GroupsComeEveryTwoSecondsAndTheRoutineEndsAfterTheLastWave) {
  PlayerPrefs::SetInt(keys::kTutorialUI, 1);
  battle.build({Level{3, 0, 2}});
  battle.menu->StartGame();
  EXPECT_TRUE(MenuUI::IsGame);
  // Times are measured from the start of play, so the setup before it does not shift them.
  const double start = world.engine().clock().time;
  double ended = -1.0;
  std::vector<double> times;
  std::size_t seen = 0;
  while (world.engine().clock().time - start < 9.0) {
    world.frames(1);
    const std::size_t now = battle.enemies().size();
    if (now > seen) times.push_back(world.engine().clock().time - start);
    seen = now;
    // The initial -1 marks "not ended yet", so only the first frame without a running routine is
    // recorded.
    if (ended < 0 && !battle.director().spawning()) ended = world.engine().clock().time - start;
  }
  ASSERT_EQ(times.size(), 3u);
  // The first group comes after one second and the others two seconds apart: 1, 3, 5. The routine
  // then ends one second after the last group, at 6.
  EXPECT_NEAR(times[0], 1.0, 0.05);
  EXPECT_NEAR(times[1], 3.0, 0.05);
  EXPECT_NEAR(times[2], 5.0, 0.05);
  EXPECT_NEAR(ended, 6.0, 0.05);
  EXPECT_EQ(battle.enemies().size(), 6u);
  EXPECT_EQ(battle.director().totalEnemies, 6);
  EXPECT_EQ(battle.director()._tempWave, 3);
}

TEST_F(QuestManagerTest, SpawningHoldsWhileGameTimeIsFrozen) {
  battle.build({Level{3, 0, 1}});
  battle.menu->StartGame();
  Time::setTimeScale(0.0f);
  // The frozen frames do not count toward the first second: after the time scale returns, the
  // group still needs it in full, hence the advance of 1.1 s below.
  world.frames(600);
  EXPECT_TRUE(battle.enemies().empty());
  Time::setTimeScale(1.0f);
  world.advance(1.1);
  EXPECT_EQ(battle.enemies().size(), 1u);
}

TEST(QuestManagerTables, SpawnPointsRotateStartingAfterTheFirst) {
  struct Case {
    int points;
    std::vector<int> expected;
  };
  // The point index steps before it is used and wraps at the number of points. Three points give
  // 1, 2, 0, 1, 2, and a single point gives 0 each time.
  const Case cases[] = {{3, {1, 2, 0, 1, 2}}, {1, {0, 0, 0}}};
  for (const Case& c : cases) {
    test::TestWorld w;
    PlayerPrefs::SetInt(keys::kTutorialUI, 1);
    test::BattleFixture b{w};
    b.build({Level{static_cast<int>(c.expected.size()), 0, 1}}, c.points);
    b.menu->StartGame();
    // Five groups come at 1, 3, 5, 7 and 9 s, so 2 * 5 + 1 = 11 s covers them.
    w.advance(2.0 * static_cast<double>(c.expected.size()) + 1.0);
    std::vector<Enemy*> all = b.enemies();
    ASSERT_EQ(all.size(), c.expected.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
      const float z = all[i]->transform()->position().z;
      // Point k stands at z = 10k, so the position tells which point a group took.
      EXPECT_FLOAT_EQ(z, 10.0f * static_cast<float>(c.expected[i])) << c.points << " points, group " << i;
    }
  }
}

TEST(QuestManagerTables, BossesFollowTheSchedule) {
  struct Case {
    int waves, bosses;
    std::vector<int> bossWaves;
  };
  // A single boss comes at wave waves / 3: 10 / 3 = 3. With more, the first comes at waves /
  // bosses and boss k at (k + 1) * (waves / bosses) - 2, so 12 waves and 3 bosses give 4, 6, 10.
  // With 6 waves and 3 bosses the second would be due at 2 * 2 - 2 = 2, the wave that already
  // brought the first, so no more follow.
  const Case cases[] = {{10, 1, {3}}, {10, 2, {5, 8}}, {12, 3, {4, 6, 10}}, {6, 3, {2}}, {3, 1, {1}}};
  for (const Case& c : cases) {
    test::TestWorld w;
    PlayerPrefs::SetInt(keys::kTutorialUI, 1);
    test::BattleFixture b{w};
    constexpr int kPoints = 3;
    b.build({Level{c.waves, c.bosses, 1}}, kPoints);
    b.menu->StartGame();
    std::vector<int> seenWaves;
    std::vector<Boss*> seen;
    // Sixty frames make a second. The last group comes at 2 * waves - 1 s, so the loop runs past
    // it. Single frames are needed because the wave counter is read in the frame a boss appears.
    for (int f = 0; f < (2 * c.waves + 2) * 60; ++f) {
      w.frames(1);
      for (Boss* boss : b.bosses()) {
        // A boss stays in the list for many frames; remembering its pointer records its wave once.
        if (std::find(seen.begin(), seen.end(), boss) != seen.end()) continue;
        seen.push_back(boss);
        const int wave = b.director()._tempWave;
        seenWaves.push_back(wave);
        // It comes with its wave's group, at the same point: groups take points 1, 2, 0, 1, ...
        const float pointZ = 10.0f * static_cast<float>((wave + 1) % kPoints);
        EXPECT_FLOAT_EQ(boss->transform()->position().z, pointZ) << "the boss of wave " << wave;
      }
    }
    EXPECT_EQ(seenWaves, c.bossWaves) << c.waves << " waves, " << c.bosses << " bosses";
    EXPECT_EQ(b.director().bossCreated, static_cast<int>(c.bossWaves.size()));
    EXPECT_EQ(b.director()._tempBoos, static_cast<int>(c.bossWaves.size()));
  }
}

TEST(QuestManagerTables, KillPhasesMoveTheBarOnePhasePerDeath) {
  struct Case {
    int total;
    std::vector<float> barAfterEachDeath;
  };
  constexpr float p1 = QuestManager::kPhase1Progress, p2 = QuestManager::kPhase2Progress;
  // Phases are due at T/3, 2T/3 and T deaths, rounded. For T = 7 that is 2, 5 and 7, which gives
  // the bar 0, p1, p1, p1, p2, p2, 1. A death moves at most one phase on, so three phases take at
  // least three deaths.
  const Case cases[] = {
      {1, {p1}},      // cannot finish: the only death goes to phase 1
      {2, {p1, p2}},  // nor here
      {3, {p1, p2, 1.0f}},
      {4, {p1, p1, p2, 1.0f}},  // 2T/3 = 2.67 rounds to 3
      {7, {0.0f, p1, p1, p1, p2, p2, 1.0f}},
  };
  for (const Case& c : cases) {
    test::TestWorld w;
    PlayerPrefs::SetInt(keys::kTutorialUI, 1);
    test::BattleFixture b{w};
    b.build({Level{1, 0, c.total}});
    b.menu->StartGame();
    w.advance(1.1);
    ASSERT_EQ(static_cast<int>(b.enemies().size()), c.total);
    std::vector<float> bars;
    // No time passes inside this loop. The dead are removed two seconds later, so the pointers
    // stay valid until the last one is hit.
    for (Enemy* e : b.enemies()) {
      e->TakeDamage(100000, 0);
      bars.push_back(b.hud->levelProgress());
    }
    EXPECT_EQ(bars, c.barAfterEachDeath) << "T = " << c.total;
    EXPECT_EQ(b.director().countEnemyUnit, c.total);
    EXPECT_EQ(b.director().phase3, c.total >= 3);
    // Longer than the two seconds between the last death and the win.
    w.advance(2.5);
    EXPECT_EQ(QuestManager::isWinner, c.total >= 3) << "T = " << c.total;
  }
}

TEST_F(QuestManagerTest, TheWinWindowOpensTwoSecondsAfterTheLastKill) {
  battle.build({Level{1, 0, 3}});
  battle.menu->StartGame();
  world.advance(1.1);
  test::LogCapture log;
  for (Enemy* e : battle.enemies()) kill(e);
  world.advance(1.9);
  EXPECT_FALSE(QuestManager::isWinner);
  EXPECT_EQ(battle.enemies().size(), 3u);  // the dead are removed 2 s after their death
  world.advance(0.2);
  EXPECT_TRUE(QuestManager::isWinner);
  EXPECT_TRUE(log.contains("Delay Winner is run"));
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_EQ(battle.hud->resultCaption(), "Level 1");
}

TEST_F(QuestManagerTest, KillingEverythingSpawnedSoFarWinsEvenWithWavesToCome) {
  battle.build({Level{5, 0, 3}});
  battle.menu->StartGame();
  world.advance(3.1);  // two groups out
  ASSERT_EQ(battle.enemies().size(), 6u);
  // Six of the fifteen defined enemies are out. The phases are measured against those spawned so
  // far, so six deaths complete the third one.
  for (Enemy* e : battle.enemies()) kill(e);
  EXPECT_TRUE(battle.director().phase3);
  world.advance(2.1);
  EXPECT_TRUE(QuestManager::isWinner);
  // About 5.2 s have passed since the start, while the fifth group would come at 9 s.
  EXPECT_LT(battle.director()._tempWave, 5);
}

TEST_F(QuestManagerTest, ALiveBossHoldsTheWinUntilItDies) {
  battle.build({Level{3, 1, 2}});
  battle.menu->StartGame();
  world.advance(4.0);  // groups 0 and 1, the boss with wave 1
  ASSERT_EQ(battle.bosses().size(), 1u);
  // Now 6.1 s after the start: the last group came at 5 s, so no later spawn can change the
  // totals.
  world.advance(2.1);
  for (Enemy* e : battle.enemies()) kill(e);
  EXPECT_FALSE(battle.director().phase3);
  Boss* boss = battle.bosses().front();
  // Read after the enemies have died, so the difference below is the boss's reward alone.
  const float goldBefore = PlayerPrefs::GetFloat(keys::kMoney);
  // Damage equal to the remaining health is enough to kill.
  boss->TakeDamage(boss->_health, 0);
  EXPECT_TRUE(boss->isdead);
  EXPECT_EQ(battle.director().countBossUnit, 1);
  EXPECT_EQ(battle.director()._tempBoos, 0);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(keys::kMoney) - goldBefore, 2.0f);
  EXPECT_TRUE(battle.director().phase3);
  // A boss's death leaves three seconds before the win, against two after an ordinary enemy's.
  world.advance(2.9);
  EXPECT_FALSE(QuestManager::isWinner);
  world.advance(0.2);
  EXPECT_TRUE(QuestManager::isWinner);
}

TEST_F(QuestManagerTest, ABossThatWalksIntoTheCastleAsTheLastUnitWinsAtOnce) {
  battle.build({Level{3, 1, 1}});
  battle.menu->StartGame();
  world.advance(6.1);
  for (Enemy* e : battle.enemies()) kill(e);
  ASSERT_EQ(battle.bosses().size(), 1u);
  Boss* boss = battle.bosses().front();
  // The flag is set by hand in place of the walk into the castle. With it, the death wins inside
  // the TakeDamage call, so no time is advanced before the check.
  boss->isDeadCastle = true;
  boss->TakeDamage(500000, 0);
  EXPECT_TRUE(QuestManager::isWinner);
}

TEST_F(QuestManagerTest, ContinuingStartsTheNextLevelInPlace) {
  battle.build(levels(30, Level{6, 3, 2}));
  battle.menu->StartGame();
  world.advance(6.5);  // groups 0..2, the first boss with wave 2, and the step to wave 3
  ASSERT_EQ(battle.director().bossCreated, 1);
  ASSERT_EQ(battle.director()._groupCouner, 0);
  // One death makes the kill counter non-zero, so the check for 0 after the continue proves a
  // reset.
  kill(battle.enemies().front());
  battle.castle->TakeDamage(1000);  // the castle falls: time stops
  ASSERT_TRUE(MainBuild::Isdead);
  ASSERT_EQ(Time::timeScale(), 0.0f);

  battle.director().AdsPlayerContinue();
  // The fall left the time scale at 0; it has to run again before the new level can spawn.
  Time::setTimeScale(1.0f);
  world.frames(1);
  EXPECT_TRUE(battle.enemies().empty());
  EXPECT_TRUE(battle.bosses().empty());
  EXPECT_FALSE(MainBuild::Isdead);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kLevel), 1);
  EXPECT_EQ(battle.director()._waveLevel, 1);
  EXPECT_EQ(battle.director().countEnemyUnit, 0);
  EXPECT_EQ(battle.hud->levelProgress(), 0.0f);
  EXPECT_EQ(battle.hud->levelCaption(), "2");
  // Six waves of two enemies; the previous level's 12 are not added to it.
  EXPECT_EQ(battle.director()._tempTotalEnemies, 12);
  EXPECT_EQ(battle.director().bossCreated, 1);  // the schedule goes on from the bosses already made

  // One spawn routine runs: a group every two seconds, not two.
  world.advance(4.0);
  EXPECT_EQ(battle.enemies().size(), 4u);
  // The next boss follows the k >= 1 formula: (1 + 1) * 2 - 2 = wave 2.
  world.advance(2.0);
  EXPECT_EQ(battle.bosses().size(), 1u);
}

TEST_F(QuestManagerTest, AWinScheduledBeforeAContinueDoesNotLandInTheNextLevel) {
  battle.build(levels(30, Level{3, 0, 3}));
  battle.menu->StartGame();
  world.advance(1.1);
  for (Enemy* e : battle.enemies()) kill(e);  // the win is due in 2 s
  battle.castle->TakeDamage(1000);            // but the castle falls first
  battle.director().AdsPlayerContinue();
  Time::setTimeScale(1.0f);
  // Three seconds pass the moment the old win was due. Nobody is killed in the new level, so a win
  // here could only be the leftover one.
  world.advance(3.0);
  EXPECT_FALSE(QuestManager::isWinner);
}

TEST_F(QuestManagerTest, ASavedWaveLevelIsPlayedAndStartsPlayAtOnce) {
  // Written before build because it is read at scene start. It is removed once used, so that it
  // does not choose the level again, and spawning begins without a call to StartGame.
  PlayerPrefs::SetInt(keys::kWaveLevelContinue, 7);
  battle.build(levels(30, Level{2, 0, 1}));
  EXPECT_EQ(battle.director()._waveLevel, 7);
  EXPECT_FALSE(PlayerPrefs::HasKey(keys::kWaveLevelContinue));
  EXPECT_TRUE(battle.director().spawning());
}

TEST_F(QuestManagerTest, NextLevelStartsPlayAtSceneStartAndIsConsumed) {
  // This key too is read during build and then removed; it starts play without choosing a level.
  PlayerPrefs::SetInt(keys::kNextLevel, 1);
  battle.build(levels(30, Level{2, 0, 1}));
  EXPECT_TRUE(battle.director().spawning());
  EXPECT_FALSE(PlayerPrefs::HasKey(keys::kNextLevel));
}

}  // namespace
}  // namespace rp

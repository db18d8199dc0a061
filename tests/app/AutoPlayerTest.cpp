/*
 * Lets AutoPlayer play the real scenes and checks the level results, the save and what was bought.
 * In each frame beforeFrame() acts for the player first and the engine or world then steps, an
 * order the loops here share. Tests that load kBootScene go through the menu, while those that
 * load kGameScene begin at the level. Saved values that shape the start are written before the
 * scene is loaded.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "app/AutoPlayer.h"
#include "app/scenes/assembly/Scenes.h"
#include "engine/Engine.h"
#include "game/battle/MainBuild.h"
#include "game/battle/QuestManager.h"
#include "game/spells/Rampage.h"
#include "game/state/Wallet.h"
#include "game/upgrades/CanonUpgrade.h"
#include "game/upgrades/UpgradeDetails.h"
#include "services/analytics/AppMetEvents.h"
#include "services/save/SaveKeys.h"
#include "tests/support/TestWorld.h"
#include "ui/GameUI.h"

namespace rp {
namespace {

// Plays until `levels` levels have ended, or gives up after `seconds` of game time.
std::vector<AutoPlayer::LevelResult> Play(test::TestWorld& world, AutoPlayer& player, int levels,
                                          double seconds) {
  // Both limits are totals, not amounts added by this call: results the player already has count
  // towards `levels`, and time the world has already run counts towards `seconds`. On a timeout or
  // a stuck player fewer results come back, so the callers check the size before they index.
  Engine& engine = world.engine();
  while (static_cast<int>(player.results().size()) < levels && engine.clock().time < seconds &&
         !player.stuck()) {
    player.beforeFrame();
    engine.step(test::TestWorld::kFrame);
  }
  return player.results();
}

TEST(AutoPlayerTest, AFreshInstallIsPlayedThroughTheMenuWithTheCatapultAndEachLevelLeadsToTheNext) {
  test::TestWorld world;
  RegisterScenes(world.engine().scenes());
  world.engine().scenes().loadNow(kBootScene);
  AutoPlayer player(world.engine());
  std::vector<std::string> lines;
  // The lines are gathered as the levels end and compared with the stored results further down.
  player.onLevel = [&lines](const AutoPlayer::LevelResult& r) { lines.push_back(r.line()); };
  const auto results = Play(world, player, 2, 400.0);
  // The streamed message is evaluated only when the assertion fails, so stuck() is dereferenced
  // only when it holds a reason.
  ASSERT_FALSE(player.stuck()) << *player.stuck();
  ASSERT_EQ(results.size(), 2u);
  EXPECT_GT(player.shots(), 3) << "the catapult was aimed and fired through the marker";
  EXPECT_TRUE(PlayerPrefs::HasKey(keys::kTutorialUI)) << "the first release ended the tutorial's hold";
  EXPECT_EQ(results[0].level, 1);
  // A win moves on to the next level, a loss tries the same one again.
  EXPECT_EQ(results[1].level, results[0].won ? 2 : 1);
  EXPECT_EQ(results[1].gold, Wallet::StoredMoney());
  ASSERT_EQ(lines.size(), 2u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    int level = 0, enemies = 0, bosses = -1, gold = 0, used = 0;
    double seconds = 0;
    char outcome[8] = {};
    // Six values are counted: %*d reads the spent gold without storing it, and %n notes the
    // characters read without adding to the count. If the spent part did not match, the count
    // would still be 6 but `used` would stay 0, which the length check below catches. %4s is
    // enough for "lost" and fits the buffer.
    ASSERT_EQ(
        std::sscanf(lines[i].c_str(), "level %d: %4s in %lf s, enemies %d, bosses %d, gold %d, spent %*d%n",
                    &level, outcome, &seconds, &enemies, &bosses, &gold, &used),
        6)
        << lines[i];
    EXPECT_EQ(static_cast<std::size_t>(used), lines[i].size()) << lines[i];
    EXPECT_EQ(std::string(outcome), results[i].won ? "won" : "lost");
    EXPECT_EQ(level, results[i].level);
    EXPECT_EQ(enemies, results[i].enemies);
    EXPECT_EQ(gold, results[i].gold);
    EXPECT_GT(seconds, 10.0);
  }
}

TEST(AutoPlayerTest, AFreshInstallFollowsTheTutorialsHandToTheCatapultsFirstShot) {
  test::TestWorld world;
  test::LogCapture log;
  RegisterScenes(world.engine().scenes());
  world.engine().scenes().loadNow(kBootScene);
  AutoPlayer player(world.engine());
  Engine& engine = world.engine();
  // Play() would run on to a level's end; this loop stops as soon as the tutorial's key is saved,
  // so the shot count is still that of the tutorial alone.
  while (!PlayerPrefs::HasKey(keys::kTutorialUI) && engine.clock().time < 60.0 && !player.stuck()) {
    player.beforeFrame();
    engine.step(test::TestWorld::kFrame);
    // Checked in every frame, since an attacker could come and be gone by the end. Before a
    // QuestManager exists the count is taken as 0.
    ASSERT_EQ(QuestManager::Instance ? QuestManager::Instance->totalEnemies : 0, 0)
        << "an attacker came during the tutorial";
  }
  ASSERT_TRUE(PlayerPrefs::HasKey(keys::kTutorialUI)) << "the tutorial never ended";
  for (int step = 1; step <= 8; ++step) EXPECT_TRUE(log.contains("tutorial: step " + std::to_string(step)));
  EXPECT_TRUE(log.contains("tutorial: over at step 8"));
  EXPECT_FALSE(log.contains("skipping")) << "every step's control could be pressed";
  EXPECT_EQ(player.shots(), 0) << "the tutorial's shot is not one of the battle's";
}

TEST(AutoPlayerTest, WithTheSwipeCatapultChosenItAimsBySwiping) {
  test::TestWorld world;
  // The control is saved before the scenes load, as if chosen in an earlier run.
  PlayerPrefs::SetInt(keys::kCanonControl, 1);
  RegisterScenes(world.engine().scenes());
  world.engine().scenes().loadNow(kBootScene);
  AutoPlayer player(world.engine());
  const auto results = Play(world, player, 1, 300.0);
  ASSERT_FALSE(player.stuck()) << *player.stuck();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_GT(player.shots(), 3) << "the swipe catapult was aimed and fired";
  EXPECT_TRUE(PlayerPrefs::HasKey(keys::kTutorialUI)) << "the first shot ended the tutorial's hold";
}

TEST(AutoPlayerTest, ALostLevelIsRetriedThroughTheLossWindow) {
  test::TestWorld world;
  RegisterScenes(world.engine().scenes());
  world.engine().scenes().loadNow(kGameScene);
  AutoPlayer player(world.engine());
  // These frames give the player time to start the level, so that there is a castle to bring down.
  for (int i = 0; i < 120; ++i) {
    player.beforeFrame();
    world.frames(1);
  }
  ASSERT_TRUE(MainBuild::Instance);
  // Damage equal to the remaining health ends the level as a loss at a known moment, without
  // waiting for attackers.
  MainBuild::Instance->TakeDamage(MainBuild::Instance->health);
  const auto results = Play(world, player, 1, 100.0);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_FALSE(results[0].won);
  EXPECT_EQ(results[0].level, 1);
  // The result is recorded before the retry is under way, so a few more frames run before the new
  // attempt is checked.
  world.frames(5);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kGameCouner), 1);
  // The saved level counts from 0 while results count from 1: level 1 is stored as 0, and a loss
  // leaves it there.
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kLevel), 0);
  EXPECT_FALSE(MainBuild::Isdead);
  EXPECT_TRUE(QuestManager::Instance->spawning());
}

TEST(AutoPlayerTest, AWonLevelIsCollectedAndTheNextOneStartsAtOnce) {
  test::TestWorld world;
  RegisterScenes(world.engine().scenes());
  world.engine().scenes().loadNow(kGameScene);
  AutoPlayer player(world.engine());
  // Let it press play, then end the level the way the director does.
  for (int i = 0; i < 60; ++i) {
    player.beforeFrame();
    world.frames(1);
  }
  ASSERT_NE(GameUI::Instance.get(), nullptr);
  GameUI::Instance->PlayerWinner();
  // The reward and the purse are read before Play() lets the player collect, so their sum is what
  // the result must show: 300 gold and a reward of 50 would have to give 350.
  const int reward = PlayerPrefs::GetInt(keys::kLastLevelReward);
  const int gold = Wallet::StoredMoney();
  const auto results = Play(world, player, 1, 100.0);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].won);
  EXPECT_EQ(results[0].level, 1);
  EXPECT_EQ(results[0].gold, gold + reward);
  world.frames(5);
  // The win moves the saved level from 0 to 1, the second level, and the pending next-level key
  // must be gone once that level runs.
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kLevel), 1);
  EXPECT_FALSE(PlayerPrefs::HasKey(keys::kNextLevel));
  EXPECT_TRUE(QuestManager::Instance->spawning());
}

// What the shopper bought in the first seconds of a level, read from the save and the game's objects.
struct Bought {
  int lineLevels = 0;
  int catapultLevels = 0;
  int slots = 0;
  int researches = 0;
  int gold = 0;
};

// Plays up to 1200 frames from a fixed save, so that two calls differ only in whether the player
// may buy. The findings are returned by value because the world and its objects end with this
// function. It uses EXPECT, as GoogleTest's ASSERT macros need a function that returns void.
Bought PlayTheStartOfALevelWithGold(bool buying) {
  test::TestWorld world;
  RegisterScenes(world.engine().scenes());
  PlayerPrefs::SetInt(keys::kLevel, 3);  // past the first level's hints
  PlayerPrefs::SetInt(keys::kTutorialUI, 1);
  PlayerPrefs::SetInt(keys::kFirstStart, 1);  // no starting gift
  PlayerPrefs::SetFloat(keys::kMoney, 3000.0f);
  world.engine().scenes().loadNow(kGameScene);
  AutoPlayer player(world.engine());
  player.shopper().enabled = buying;
  player.rampagesOn = buying;
  for (int i = 0; i < 20 * 60 && player.results().empty(); ++i) {
    player.beforeFrame();
    world.frames(1);
  }
  Bought b;
  b.lineLevels = PlayerPrefs::GetInt(keys::Key(keys::kCurrentLevel, 0)) +
                 PlayerPrefs::GetInt(keys::Key(keys::kCurrentLevel, 1)) +
                 PlayerPrefs::GetInt(keys::kArcherCurrentLevel);
  // -1 stands for a missing upgrade object, which level 0 would hide.
  b.catapultLevels = CanonUpgrade::Instance ? CanonUpgrade::Instance->currentLevel : -1;
  for (int unit = 0; unit < 18; ++unit) {
    // A slot counts as bought when its key exists, whatever value it holds; warriors and archers
    // have separate keys for the same index.
    b.slots += PlayerPrefs::HasKey(keys::Key(keys::kWarriorEnable, unit)) ? 1 : 0;
    b.slots += PlayerPrefs::HasKey(keys::Key(keys::kArcherEnable, unit)) ? 1 : 0;
  }
  for (const UpgradeDetails* item : FindObjectsOfType<UpgradeDetails>())
    b.researches += item->running() ? 1 : 0;
  b.gold = Wallet::StoredMoney();
  EXPECT_FALSE(player.stuck()) << *player.stuck();
  EXPECT_TRUE(player.results().empty()) << "the level is still being played";
  return b;
}

TEST(AutoPlayerTest, ItSpendsGoldThroughTheButtonsCheapestFirstAndNothingWithBuyingOff) {
  const Bought off = PlayTheStartOfALevelWithGold(false);
  EXPECT_EQ(off.lineLevels + off.catapultLevels + off.slots + off.researches, 0);
  // Kills may add gold during the run, so the starting sum is a lower bound.
  EXPECT_GE(off.gold, 3000);

  const Bought on = PlayTheStartOfALevelWithGold(true);
  // 250 each for the three lines, the catapult and the first research, 400 each for the spear's and the
  // archers' first slots, then 500 for the sword line's second level: 2550 of the 3000.
  EXPECT_EQ(on.lineLevels, 4);
  // The four line levels are one for each of the three lines and a second for the sword; the
  // catapult has its single level beside them.
  EXPECT_EQ(on.catapultLevels, 1);
  EXPECT_EQ(on.researches, 1) << "one research at a time";
  EXPECT_EQ(on.slots, 2);
  // 3000 less 2550 leaves 450, so the bound has room for up to 49 gold earned in the run.
  EXPECT_LT(on.gold, 500) << "it spends down to less than the cheapest price left";
}

TEST(AutoPlayerTest, WithGoldToSpareItStartsARampageOnlyOnceTheAttackersPressOnTheDefenders) {
  test::TestWorld world;
  RegisterScenes(world.engine().scenes());
  PlayerPrefs::SetInt(keys::kFirstStart, 1);
  PlayerPrefs::SetInt(keys::kLevel, 9);
  PlayerPrefs::SetInt(keys::kTutorialUI, 1);
  PlayerPrefs::SetFloat(keys::kMoney, 5000.0f);
  world.engine().scenes().loadNow(kGameScene);
  AutoPlayer player(world.engine());
  player.shopper().enabled = false;  // the gold is for the rampage
  Engine& engine = world.engine();
  bool pressedAtFirst = false;
  while (player.rampages() == 0 && player.results().empty() && engine.clock().time < 200.0 &&
         !player.stuck()) {
    // Sampled before the player acts and overwritten in each frame, so after the loop it holds the
    // state in which the rampage was started. Sampled later, it could already show the rampage's
    // effect on the crowd.
    pressedAtFirst = AutoPlayer::CrowdAtTheDefenders();
    player.beforeFrame();
    engine.step(test::TestWorld::kFrame);
  }
  ASSERT_FALSE(player.stuck()) << *player.stuck();
  // The loop also ends on a level result or the time limit, so the count has to be checked before
  // the payment is.
  ASSERT_EQ(player.rampages(), 1) << "no rampage in the level";
  EXPECT_TRUE(pressedAtFirst);
  world.frames(5);
  EXPECT_TRUE(FindObjectOfType<Rampage>()->running(0));
  EXPECT_NEAR(Wallet::StoredMoney(), 5000 - Rampage::kCost[0], 20) << "paid, less a few kills' gold";
}

}  // namespace
}  // namespace rp

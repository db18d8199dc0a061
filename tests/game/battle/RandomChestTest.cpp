/*
 * Checks when chests appear and vanish, and which amounts they can hold. The setup builds a
 * settings object, the reward manager and a chest spawner with one chest template and two points.
 * The tests start the spawner's routine and move game time to just before and just after each
 * expected moment. The second chest's moment is drawn at random, so it is read from _timer once
 * the first chest is there.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "game/battle/ChestPickUp.h"
#include "game/battle/RandomChest.h"
#include "game/state/NewAdManager.h"
#include "services/settings/GetIds.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

class RandomChestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject::Create("GetIds")->AddComponent<GetIds>();
    rewards = GameObject::Create("NewAdManager")->AddComponent<NewAdManager>();
    GameObject* object = GameObject::Create("RandomChest");
    chests = object->AddComponent<RandomChest>();
    GameObject* chest = GameObject::CreateTemplate("Chest");
    chest->AddComponent<BoxCollider>()->isTrigger = true;
    chest->AddComponent<ChestPickUp>();
    chests->chestPrefab.emplace_back(chest);
    // Two points that differ in x.
    for (float x : {0.0f, 10.0f}) {
      GameObject* point = GameObject::Create("Point", object->transform());
      point->transform()->setPosition(Vector3(x, 0.0f, 20.0f));
      chests->chestPoints.emplace_back(point->transform());
    }
    world.frames(1);
  }
  // Runs to `seconds` after the chest routine started.
  void at(double seconds) { world.advance(start + seconds - world.engine().clock().time); }

  test::TestWorld world;
  NewAdManager* rewards = nullptr;
  RandomChest* chests = nullptr;
  double start = 0.0;
};

// The first chest 10 s after play starts, gone 20 s later; the next one 50 to 119 s after the first.
TEST_F(RandomChestTest, ChestsComeAtTenSecondsLastTwentyAndFollowFiftyToAHundredNineteenSecondsLater) {
  // Several seeds give several drawn intervals, and each seed repeats its own.
  for (std::uint32_t seed : {1u, 5u, 9u}) {
    SCOPED_TRACE(seed);
    Random::InitState(seed);
    // The rounds share one spawner. The old routine and chest must go and the wait return to 10,
    // since _timer still holds the interval drawn in the previous round.
    chests->StopAllCoroutines();
    chests->RemoveChest();
    chests->_timer = 10.0f;
    world.frames(1);
    start = world.engine().clock().time;
    chests->StartChestTimer();
    at(9.9);
    EXPECT_FALSE(chests->chestBox);
    at(10.1);
    ASSERT_TRUE(chests->chestBox);
    EXPECT_EQ(chests->chestBox->transform()->eulerAngles().y, 180.0f) << "turned to face the castle";
    const float next = chests->_timer;
    EXPECT_GE(next, 50.0f);
    EXPECT_LE(next, 119.0f);
    // The interval is a whole number of seconds from 50 to 119.
    EXPECT_EQ(next, std::floor(next));
    at(29.9);
    EXPECT_TRUE(chests->chestBox);
    at(30.1);
    EXPECT_FALSE(chests->chestBox);
    // The interval counts from the first chest's appearance, not from its removal: a draw of 73
    // puts the second chest at 83 s.
    at(10.0 + next - 0.1);
    EXPECT_FALSE(chests->chestBox);
    at(10.0 + next + 0.1);
    EXPECT_TRUE(chests->chestBox);
  }
}

TEST_F(RandomChestTest, TheRoutineHoldsWhileTheGameIsFrozen) {
  start = world.engine().clock().time;
  chests->StartChestTimer();
  Time::setTimeScale(0.0f);
  // None of these 30 s count. After the unfreeze the chest still needs its full ten seconds.
  world.advance(30.0);
  EXPECT_FALSE(chests->chestBox);
  Time::setTimeScale(1.0f);
  world.advance(10.1);
  EXPECT_TRUE(chests->chestBox);
}

TEST_F(RandomChestTest, ChestAmountsAreDrawnBelowTheirUpperBounds) {
  GetIds& s = *GetIds::Instance;
  s.chestGoldMin = 100;
  // The upper bound is excluded: 100 to 101 leaves just 100, and 5 to 7 leaves 5 or 6.
  s.chestGoldMax = 101;
  s.chestGemsMin = 5;
  s.chestGemsMax = 7;
  for (int i = 0; i < 50; ++i) {
    rewards->SetRandomMoney();
    EXPECT_EQ(rewards->RandomChestOfGold, 100);
    EXPECT_TRUE(rewards->RandomChestOfGems == 5 || rewards->RandomChestOfGems == 6);
  }
}

}  // namespace
}  // namespace rp

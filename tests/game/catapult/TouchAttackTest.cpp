#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuilder.h"
#include "game/catapult/TapPickup.h"
#include "game/catapult/TouchAttack.h"
#include "game/upgrades/TapDamage.h"
#include "tests/game/CatapultFixture.h"

namespace rp {
namespace {

class Coin : public Behaviour, public TapPickup {
 public:
  int collected = 0;
  void Pickup() override { ++collected; }
};

class TouchAttackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    c.build();
    GameObject* taps = GameObject::Create("TouchAttack");
    taps->AddComponent<TouchAttack>();
    taps->AddComponent<TapDamage>();
    world.frames(1);
  }
  // A tap: down in one frame, up in the next.
  void tap(const Vector3& world_point) {
    const Vector2 at = c.screenOf(world_point);
    c.press(at);
    c.release(at);
  }
  // Where a tap aims at a unit: its middle.
  static Vector3 middleOf(const Component* unit) {
    return unit->transform()->position() + Vector3(0, 1.2f, 0);
  }

  test::TestWorld world;
  test::CatapultFixture c{world};
};

TEST_F(TouchAttackTest, ATapOnAnEnemyTakesTheTapDamageAndATapOnAnEmptyGroundNothing) {
  Enemy* enemy = c.enemy(Vector3(10.0f, -0.8f, 20.0f), 100);
  Enemy* other = c.enemy(Vector3(14.0f, -0.8f, 26.0f), 100);
  world.frames(1);
  EXPECT_EQ(TapDamage::TapDamageValue, 2);
  tap(middleOf(enemy));
  EXPECT_EQ(enemy->_health, 98);
  EXPECT_EQ(other->_health, 100);
  tap(Vector3(0.0f, -0.8f, 30.0f));
  tap(Vector3(25.0f, -0.8f, 10.0f));
  EXPECT_EQ(enemy->_health, 98);
  EXPECT_EQ(other->_health, 100);
}

TEST_F(TouchAttackTest, ATapWhilePausedStillHitsEnemiesAndBosses) {
  Enemy* enemy = c.enemy(Vector3(10.0f, -0.8f, 20.0f), 100);
  Boss* boss = c.boss(Vector3(16.0f, -0.8f, 26.0f), 500);
  world.frames(1);
  Time::setTimeScale(0.0f);
  tap(middleOf(enemy));
  tap(middleOf(boss));
  EXPECT_EQ(enemy->_health, 98);
  EXPECT_EQ(boss->_health, 498);
  Time::setTimeScale(1.0f);
}

TEST_F(TouchAttackTest, OnlyTheNearestColliderCountsAndTheMarkerLetsTheTapThrough) {
  Enemy* front = c.enemy(Vector3(0.0f, -0.8f, 21.0f), 100);
  world.frames(1);
  // An enemy standing right behind the first along the ray is not reached.
  const Vector3 eye = c.camera->transform()->position();
  const Vector3 along = glm::normalize(middleOf(front) - eye);
  Enemy* behind = c.enemy(middleOf(front) + along * 1.6f - Vector3(0, 1.2f, 0), 100);
  // One on the catapult's marker is: the marker lets taps through.
  Enemy* onMarker = c.enemy(c.marker->transform()->position(), 100);
  world.frames(1);
  tap(middleOf(front));
  EXPECT_EQ(front->_health, 98);
  EXPECT_EQ(behind->_health, 100);
  tap(c.marker->transform()->position() + Vector3(0, 0.35f, 0));
  EXPECT_EQ(onMarker->_health, 98);
}

TEST_F(TouchAttackTest, ATapOnAWarriorHurtsNoOne) {
  Enemy* enemy = c.enemy(Vector3(0.0f, -0.8f, 21.0f), 100);
  world.frames(1);
  // A warrior between the camera and the enemy takes the tap, and taps do not hurt defenders.
  const Vector3 eye = c.camera->transform()->position();
  const Vector3 along = glm::normalize(middleOf(enemy) - eye);
  WarriorAttack_1* warrior = c.warrior(middleOf(enemy) - along * 2.0f - Vector3(0, 1.2f, 0));
  world.frames(1);
  tap(middleOf(enemy));
  EXPECT_EQ(warrior->_health, 100.0f);
  EXPECT_EQ(enemy->_health, 100);
  // Without it the same tap reaches the enemy.
  Destroy(warrior->gameObject());
  world.frames(1);
  tap(middleOf(enemy));
  EXPECT_EQ(enemy->_health, 98);
}

TEST_F(TouchAttackTest, ATapOnAnOnScreenControlDoesNotReachTheField) {
  Enemy* enemy = c.enemy(Vector3(10.0f, -0.8f, 20.0f), 100);
  world.frames(1);
  const Vector2 at = c.screenOf(middleOf(enemy));
  UiBuilder ui;
  Canvas* hud = ui.canvas("HUD");
  // A button-sized panel right over the enemy on the screen (canvas units are screen pixels here).
  ui.panel(hud, "Button", {Anchor::BottomLeft, {at.x - 60.0f, at.y - 60.0f}, {120.0f, 120.0f}});
  world.frames(1);
  c.press(at);
  c.release(at);
  EXPECT_EQ(enemy->_health, 100);
}

TEST_F(TouchAttackTest, APickupUnderTheTapIsCollected) {
  GameObject* coin = GameObject::Create("CoinPickup");
  coin->transform()->setPosition(Vector3(8.0f, -0.3f, 18.0f));
  auto* sphere = GameObject::Create("Body", coin->transform())->AddComponent<SphereCollider>();
  sphere->isTrigger = true;
  auto* pickup = coin->AddComponent<Coin>();
  world.frames(1);
  tap(Vector3(8.0f, -0.3f, 18.0f));
  EXPECT_EQ(pickup->collected, 1);
}

TEST(TapDamageTest, StartsAtTwoStoredAndEachResearchLevelAddsFive) {
  test::TestWorld world;
  auto* first = GameObject::Create("Research")->AddComponent<TapDamage>();
  world.frames(1);
  EXPECT_EQ(TapDamage::TapDamageValue, 2);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kTapDamageValue), 2) << "written when absent";
  first->Upgrade();
  first->Upgrade();
  EXPECT_EQ(TapDamage::TapDamageValue, 12);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kTapDamageValue), 12);
  // A new scene reads the stored value back.
  TapDamage::TapDamageValue = 2;
  GameObject::Create("Research")->AddComponent<TapDamage>();
  world.frames(1);
  EXPECT_EQ(TapDamage::TapDamageValue, 12);
}

}  // namespace
}  // namespace rp

#include <gtest/gtest.h>

#include <optional>

#include "app/HeadlessPlay.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/battle/Enemy.h"
#include "game/upgrades/TapDamage.h"
#include "services/save/SaveKeys.h"
#include "tests/support/TestWorld.h"
#include "ui/MenuUI.h"

namespace rp {
namespace {

// A live enemy on the road in front of the archers, whose reach volumes stand between it and the camera.
Enemy* EnemyInFrontOfTheArchers() {
  for (Enemy* e : FindObjectsOfType<Enemy>()) {
    const Vector3 p = e->transform()->position();
    if (!e->isdead && p.x > 2.0f && p.x < 12.0f) return e;
  }
  return nullptr;
}

TEST(TapScenarioTest, ATapOnAnEnemyInFrontOfTheDefendersHurtsIt) {
  test::TestWorld world;
  PlayerPrefs::SetInt(keys::kMenuTutorial, 1);
  PlayerPrefs::SetInt(keys::kTutorialUI, 1);
  PlayerPrefs::SetInt(keys::kCanonTutorialUI, 1);
  HeadlessPlay play(world.engine());
  ASSERT_TRUE(play.start());
  ASSERT_TRUE(MenuUI::IsGame);
  // A first start stores the research values the taps and weapons start from.
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kTapDamageValue), 2);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kBoostDamage), 1);

  Enemy* enemy = nullptr;
  while (play.playTime() < 40.0 && (enemy = EnemyInFrontOfTheArchers()) == nullptr) play.step();
  ASSERT_NE(enemy, nullptr) << "an enemy walked up to the archers";
  Ref<Enemy> target = enemy;
  // Hold the field still so the enemy is where the finger lands.
  Time::setTimeScale(0.0f);
  const Vector3 middle = target->transform()->position() + Vector3(0.0f, 1.0f, 0.0f);
  const Vector3 screen = Camera::main()->WorldToScreenPoint(middle);
  ASSERT_GT(screen.z, 0.0f);
  const int before = target->_health;

  Input& input = world.engine().system<Input>();
  input.injectPointer(TouchPhase::Began, screen.x, screen.y);
  world.frames(1);
  input.injectPointer(TouchPhase::Ended, screen.x, screen.y);
  world.frames(1);
  ASSERT_TRUE(target);
  EXPECT_EQ(target->_health, before - TapDamage::TapDamageValue);
}

}  // namespace
}  // namespace rp

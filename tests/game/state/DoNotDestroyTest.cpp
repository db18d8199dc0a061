/*
 * Loads one scene three times and checks that the first DoNotDestroy object stays the only one,
 * with its flag and its exit window, although each load creates another.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/ui/UiWindow.h"
#include "game/state/DoNotDestroy.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

TEST(DoNotDestroyTest, TheFirstObjectSurvivesReloadsAndKeepsItsFlags) {
  test::TestWorld world;
  world.engine().scenes().add(1, "game", [] {
    GameObject* o = GameObject::Create("DoNotDestroy");
    GameObject* exit = GameObject::Create("ExitWindow", o->transform());
    o->AddComponent<DoNotDestroy>()->exitUI = exit->AddComponent<UiWindow>();
  });
  world.engine().scenes().loadNow(1);
  DoNotDestroy* first = DoNotDestroy::Instance;
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->exitUI->gameObject()->activeSelf());
  first->isOfflineEarnShow = true;

  for (int i = 0; i < 2; ++i) {
    world.engine().scenes().loadNow(1);
    // The frame lets the removal of the newcomer take effect before objects are counted.
    world.frames(1);
  }
  EXPECT_EQ(DoNotDestroy::Instance.get(), first);
  EXPECT_TRUE(first->isOfflineEarnShow);
  EXPECT_TRUE(first->exitUI);
  EXPECT_EQ(FindObjectsOfType<DoNotDestroy>().size(), 1u);
  // Passing true counts inactive windows too, which matters because the exit window is switched
  // off.
  EXPECT_EQ(FindObjectsOfType<UiWindow>(true).size(), 1u);
}

}  // namespace
}  // namespace rp

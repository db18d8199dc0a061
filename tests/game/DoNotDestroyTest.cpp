/*
 * Checks that one DoNotDestroy object outlives scene reloads with its state intact, and that its
 * exit window stops and restarts game time.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "game/state/DoNotDestroy.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

TEST(DoNotDestroyTest, TheFirstObjectSurvivesReloadsAndKeepsItsFlags) {
  test::TestWorld world;
  world.engine().scenes().add(1, "game", [] {
    GameObject* o = GameObject::Create("DoNotDestroy");
    GameObject* exit = GameObject::Create("ExitWindow", o->transform());
    o->AddComponent<DoNotDestroy>()->exitUI = exit;
  });
  world.engine().scenes().loadNow(1);
  DoNotDestroy* first = DoNotDestroy::Instance;
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->exitUI->activeSelf());
  first->isOfflineEarnShow = true;

  // The reload runs the same builder again and creates a second DoNotDestroy. After one more frame
  // only the first may be left, still holding the flag set above.
  world.engine().scenes().loadNow(1);
  world.frames(1);
  EXPECT_EQ(DoNotDestroy::Instance.get(), first);
  EXPECT_TRUE(first->isOfflineEarnShow);
  EXPECT_EQ(FindObjectsOfType<DoNotDestroy>().size(), 1u);
}

TEST(DoNotDestroyTest, TheExitWindowFreezesTheGameAndCancelResumesIt) {
  test::TestWorld world;
  GameObject* exit = GameObject::Create("ExitWindow");
  GameObject* o = GameObject::Create("DoNotDestroy");
  auto* keeper = o->AddComponent<DoNotDestroy>();
  keeper->exitUI = exit;
  // Opening sets the global time scale to 0 and closing puts it back to 1.
  keeper->openExit();
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_TRUE(exit->activeSelf());
  keeper->closeExit();
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(exit->activeSelf());
  // Quitting only raises a request on the engine, which is why the test can carry on and read it.
  keeper->exitGame();
  EXPECT_TRUE(world.engine().quitRequested());
}

}  // namespace
}  // namespace rp

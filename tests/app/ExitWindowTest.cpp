/*
 * Plays the game headless, opens the exit window with the back key and checks that the game clock
 * stops until the window is closed.
 */
#include <gtest/gtest.h>

#include "app/HeadlessPlay.h"
#include "engine/input/Input.h"
#include "engine/ui/UiWindow.h"
#include "game/state/DoNotDestroy.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

TEST(ExitWindowTest, TheBackKeyFreezesPlayAndCancelResumesIt) {
  test::TestWorld world;
  HeadlessPlay play(world.engine());
  ASSERT_TRUE(play.start());
  world.advance(3.0);
  Input& input = world.engine().system<Input>();
  input.injectKey(Key::Escape, true);
  world.frames(2);
  EXPECT_EQ(Time::timeScale(), 1.0f);  // it opens on release
  input.injectKey(Key::Escape, false);
  world.frames(2);
  DoNotDestroy* keeper = DoNotDestroy::Instance;
  ASSERT_NE(keeper, nullptr);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_TRUE(keeper->exitUI->isShown());
  // Read after the freeze, so the 60 frames that follow must leave the clock at exactly this
  // value.
  const double frozenAt = world.engine().clock().time;
  world.frames(60);
  EXPECT_EQ(world.engine().clock().time, frozenAt);

  keeper->closeExit();
  // Time runs again at once, before the window has gone, so the clock moves on during the fade.
  EXPECT_EQ(Time::timeScale(), 1.0f);
  world.frames(30);  // the window fades out on unscaled time
  EXPECT_FALSE(keeper->exitUI->gameObject()->activeSelf());
  EXPECT_GT(world.engine().clock().time, frozenAt);
}

}  // namespace
}  // namespace rp

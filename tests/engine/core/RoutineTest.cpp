/*
 * Checks routines, fixed steps, Invoke and the frame time against game time and real time, and
 * Random for its bounds and seeding. Waiter offers routines that count or note the moments they
 * resume; a test starts some, steps frames and reads the fields. Routines belong to the behaviour
 * that started them and end when its object is switched off or removed, which routines().count()
 * confirms.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

// Notes the game time at which each of its waits ends.
class Waiter : public Behaviour {
 public:
  std::vector<float> wakes;
  int ticks = 0;
  bool finished = false;

  Routine EverySecond(int times) {
    for (int i = 0; i < times; ++i) {
      co_await WaitForSeconds(1.0f);
      wakes.push_back(Time::time());
    }
    finished = true;
  }
  Routine CountFrames() {
    // Has no end of its own, so it runs until its owner stops it, is switched off or is removed.
    for (;;) {
      co_await NextFrame();
      ++ticks;
    }
  }
  Routine StopsItself() {
    co_await NextFrame();
    // The call returns into the body that is still running. The routine gets as far as the next
    // co_await and is not resumed from there.
    StopAllCoroutines();
    co_await NextFrame();
    ++ticks;  // never reached
  }
  Routine Realtime() {
    co_await WaitForSecondsRealtime(1.0f);
    finished = true;
  }
};

class RoutineTimingTest : public ::testing::TestWithParam<float> {};

TEST_P(RoutineTimingTest, WaitsFollowGameTime) {
  const float scale = GetParam();
  test::TestWorld world;
  auto* w = GameObject::Create("w")->AddComponent<Waiter>();
  Time::setTimeScale(scale);
  w->StartCoroutine(w->EverySecond(2));
  // 180 frames bring game time to 3 s at scale 1 and 6 s at scale 2, both beyond the 2 s that the
  // two waits need.
  world.frames(60 * 3);  // three seconds of real time
  if (scale == 0.0f) {
    EXPECT_TRUE(w->wakes.empty());
    EXPECT_FALSE(w->finished);
  } else {
    // At scale 2 the two seconds of game time pass in one real second.
    ASSERT_EQ(w->wakes.size(), 2u);
    // A wait ends on a frame boundary. At scale 2 a frame adds 2/60, about 0.033 s, which the
    // tolerance of 0.04 covers.
    EXPECT_NEAR(w->wakes[0], 1.0f, 0.04f);
    EXPECT_NEAR(w->wakes[1], 2.0f, 0.04f);
    EXPECT_TRUE(w->finished);
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, RoutineTimingTest, ::testing::Values(0.0f, 1.0f, 2.0f));

TEST(RoutineTest, FixedStepsFollowTheScaleAndStopAtZero) {
  test::TestWorld world;
  struct Counter : Behaviour {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
  };
  auto* c = GameObject::Create("c")->AddComponent<Counter>();
  world.frames(1);  // Start
  // The frame that ran Start may have taken a fixed step too, so counting begins here.
  c->steps = 0;
  world.frames(50, 0.02f);
  EXPECT_EQ(c->steps, 50);
  Time::setTimeScale(2.0f);
  world.frames(50, 0.02f);
  // Each frame now carries 0.04 s of game time and so two steps of 0.02 s: 50 + 50 * 2 = 150.
  EXPECT_EQ(c->steps, 150);
  Time::setTimeScale(0.0f);
  world.frames(50, 0.02f);
  EXPECT_EQ(c->steps, 150);
}

TEST(RoutineTest, FrameTimeIsClampedToAThirdOfASecond) {
  test::TestWorld world;
  world.frames(1, 5.0f);
  // Only the frame's game time is capped; the real clock still advances by the full 5 s.
  EXPECT_NEAR(Time::deltaTime(), 1.0f / 3.0f, 1e-6f);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 5.0f, 1e-6f);
}

TEST(RoutineTest, DeactivatingTheObjectStopsItsRoutines) {
  test::TestWorld world;
  auto* w = GameObject::Create("w")->AddComponent<Waiter>();
  w->StartCoroutine(w->CountFrames());
  world.frames(3);
  EXPECT_EQ(w->ticks, 3);
  w->gameObject()->SetActive(false);
  w->gameObject()->SetActive(true);
  world.frames(3);
  // Switching the object back on does not revive the routine, so the count stays where it was.
  EXPECT_EQ(w->ticks, 3);
  EXPECT_EQ(world.engine().routines().count(), 0u);
}

TEST(RoutineTest, ARoutineCanStopAllRoutinesOfItsOwnerIncludingItself) {
  test::TestWorld world;
  auto* w = GameObject::Create("w")->AddComponent<Waiter>();
  w->StartCoroutine(w->CountFrames());
  w->StartCoroutine(w->StopsItself());
  world.frames(5);
  EXPECT_EQ(w->ticks, 1);  // CountFrames resumed first on that frame, then was stopped
  EXPECT_EQ(world.engine().routines().count(), 0u);
}

TEST(RoutineTest, RemovingTheObjectEndsItsRoutinesAndRealtimeWaitsIgnoreTheScale) {
  test::TestWorld world;
  auto* w = GameObject::Create("w")->AddComponent<Waiter>();
  w->StartCoroutine(w->CountFrames());
  auto* r = GameObject::Create("r")->AddComponent<Waiter>();
  r->StartCoroutine(r->Realtime());
  Time::setTimeScale(0.0f);
  Destroy(w->gameObject());
  // 61 frames are just over 1 s of real time, one frame more than the wait needs, while game time
  // stands still.
  world.frames(61);
  EXPECT_TRUE(r->finished);
  EXPECT_EQ(world.engine().routines().count(), 0u);
}

TEST(RoutineTest, InvokeCallsAfterTheDelay) {
  test::TestWorld world;
  auto* w = GameObject::Create("w")->AddComponent<Waiter>();
  int calls = 0;
  w->Invoke([&] { ++calls; }, 2.0f);
  world.advance(1.9);
  EXPECT_EQ(calls, 0);
  world.advance(0.2);
  EXPECT_EQ(calls, 1);
}

TEST(RandomTest, IntegerRangeExcludesTheUpperBoundAndFloatRangeIncludesBoth) {
  test::TestWorld world(42);
  bool sawLow = false;
  for (int i = 0; i < 2000; ++i) {
    const int v = Random::Range(5, 8);
    ASSERT_GE(v, 5);
    ASSERT_LT(v, 8);
    sawLow |= v == 5;
    const float f = Random::Range(0.0f, 0.9f);
    ASSERT_GE(f, 0.0f);
    // The upper end is allowed here but not required to turn up.
    ASSERT_LE(f, 0.9f);
  }
  EXPECT_TRUE(sawLow);
  // Equal bounds leave nothing to draw from, and the result is that bound.
  EXPECT_EQ(Random::Range(3, 3), 3);
  Random::InitState(7);
  const int a = Random::Range(0, 1000000);
  Random::InitState(7);
  EXPECT_EQ(Random::Range(0, 1000000), a);
}

}  // namespace
}  // namespace rp

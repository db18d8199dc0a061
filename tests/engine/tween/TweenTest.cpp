/*
 * Steps a simulated world frame by frame and checks what tweens do to transforms, UI rectangles
 * and plain values. A test builds its TestWorld before creating objects, starts tweens, runs
 * frames, then reads the target, the TweenHandle or a callback counter. A frame lasts 1/60 s
 * unless a step is passed, so a 0.5 s tween takes 30 frames. Two parameter tables cover clocks and
 * easing curves; the single tests mostly cover how a tween ends: completed, cancelled, replaced,
 * or left without its target or owner.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiRect.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

// The tween lasts 0.5 s on its own clock: at time scale 2 that is 0.25 real seconds, while on the
// unscaled clock it stays 0.5 whatever the scale.
struct ClockCase {
  float timeScale;
  bool unscaled;
  float realSecondsToFinish;  // 0: never within the test
};

class TweenClock : public ::testing::TestWithParam<ClockCase> {};

TEST_P(TweenClock, ReachesItsEndValueAndCallsBackOnceOnItsClock) {
  const ClockCase c = GetParam();
  test::TestWorld world;
  Transform* marker = GameObject::Create("marker")->transform();
  marker->setLocalScale(Vector3(0.0f));
  int completed = 0;
  TweenHandle h =
      Tween::Scale(marker, Vector3(1.5f), 0.5f, Ease::ElasticOut).onComplete([&] { ++completed; });
  h.useUnscaledTime(c.unscaled);
  Time::setTimeScale(c.timeScale);
  if (c.realSecondsToFinish == 0.0f) {
    world.frames(120);
    EXPECT_EQ(marker->localScale(), Vector3(0.0f));
    EXPECT_TRUE(h.isActive());
    EXPECT_EQ(completed, 0);
    return;
  }
  // Rounded so that a product a hair under a whole number does not lose a frame: 0.25 s gives 15.
  // The tween must still run after 14 frames and be over after the 15th.
  const int frames = static_cast<int>(std::lround(c.realSecondsToFinish * 60.0f));
  world.frames(frames - 1);
  EXPECT_TRUE(h.isActive());
  EXPECT_EQ(completed, 0);
  world.frames(1);
  EXPECT_FALSE(h.isActive());
  EXPECT_EQ(completed, 1);
  // The elastic formula yields about 1.0005 at t = 1, so the last step has to write the target
  // itself rather than the curve's value.
  EXPECT_EQ(marker->localScale(), Vector3(1.5f));
  world.frames(30);
  EXPECT_EQ(completed, 1);
}

INSTANTIATE_TEST_SUITE_P(Clocks, TweenClock,
                         ::testing::Values(ClockCase{1.0f, false, 0.5f}, ClockCase{2.0f, false, 0.25f},
                                           ClockCase{0.0f, false, 0.0f}, ClockCase{0.0f, true, 0.5f},
                                           ClockCase{2.0f, true, 0.5f}),
                         [](const auto& p) {
                           return "scale" + std::to_string(int(p.param.timeScale)) +
                                  (p.param.unscaled ? "Unscaled" : "");
                         });

struct EaseCase {
  Ease ease;
  float atHalfTime;
};

class TweenEase : public ::testing::TestWithParam<EaseCase> {};

TEST_P(TweenEase, FollowsItsCurve) {
  test::TestWorld world;
  float value = -1.0f;
  Tween::Value(0.0f, 1.0f, 1.0f, GetParam().ease, [&](float v) { value = v; });
  world.frames(5, 0.1f);
  // Five steps of 0.1 s are half of the 1 s tween. The tolerance is well below the elastic
  // overshoot of 0.0156, so a curve that merely reached 1 would fail.
  EXPECT_NEAR(value, GetParam().atHalfTime, 2e-3f);
  world.frames(5, 0.1f);
  EXPECT_FLOAT_EQ(value, 1.0f);
}

// Half-time values of the curves: 1 − (1−t)³, √(1 − (t−1)²), and the elastic overshoot
// 1 + 2^(−10t)·sin((t − 0.075)·2π/0.3).
INSTANTIATE_TEST_SUITE_P(Curves, TweenEase,
                         ::testing::Values(EaseCase{Ease::Linear, 0.5f}, EaseCase{Ease::CubicOut, 0.875f},
                                           EaseCase{Ease::CircularOut, 0.8660254f},
                                           EaseCase{Ease::ElasticOut, 1.015625f}),
                         [](const auto& p) { return std::to_string(p.index); });

TEST(TweenTest, CancelStopsWhereItIsWithoutCallback) {
  test::TestWorld world;
  Transform* panel = GameObject::Create("panel")->transform();
  panel->setLocalPosition(Vector3(10.0f, -50.0f, 0.0f));
  bool called = false;
  TweenHandle h = Tween::LocalMove(panel, Vector3(10.0f, -97.0f, 0.0f), 1.5f, Ease::CubicOut).onComplete([&] {
    called = true;
  });
  // 30 of 90 frames: CubicOut is at 1 − (2/3)³ ≈ 0.704, so y is near −83 when the tween is
  // cancelled.
  world.frames(30);
  h.cancel();
  const Vector3 stopped = panel->localPosition();
  EXPECT_LT(stopped.y, -50.0f);
  EXPECT_GT(stopped.y, -97.0f);
  world.frames(120);
  EXPECT_FALSE(called);
  EXPECT_FALSE(h.isActive());
  EXPECT_EQ(panel->localPosition(), stopped);
}

// A HUD panel slides down and back by its place among the anchors, which is what lays it out.
TEST(TweenTest, AScreenControlMovesAmongItsAnchors) {
  test::TestWorld world;
  GameObject* panel = GameObject::Create("TimerCount");
  auto* rect = panel->AddComponent<UiRect>();
  rect->anchoredPosition = Vector2(10.0f, -50.0f);
  Tween::LocalMove(panel->transform(), Vector3(10.0f, -97.0f, 0.0f), 1.5f, Ease::CubicOut);
  world.frames(30);
  EXPECT_LT(rect->anchoredPosition.y, -50.0f);
  EXPECT_GT(rect->anchoredPosition.y, -97.0f);
  // 110 frames in all, past the 90 that 1.5 s takes. The transform's own position stays zero, as
  // the move is written to anchoredPosition.
  world.frames(80);
  EXPECT_EQ(rect->anchoredPosition, Vector2(10.0f, -97.0f));
  EXPECT_EQ(panel->transform()->localPosition(), Vector3(0.0f));
}

TEST(TweenTest, ANewTweenOfTheSameKindReplacesTheRunningOne) {
  test::TestWorld world;
  Transform* panel = GameObject::Create("panel")->transform();
  panel->setLocalPosition(Vector3(0.0f, -50.0f, 0.0f));
  int first = 0;
  int second = 0;
  TweenHandle down =
      Tween::LocalMove(panel, Vector3(0, -97, 0), 1.5f, Ease::CubicOut).onComplete([&] { ++first; });
  TweenHandle grow = Tween::Scale(panel, Vector3(2.0f), 0.5f);
  world.frames(20);
  TweenHandle back =
      Tween::LocalMove(panel, Vector3(0, -50, 0), 1.5f, Ease::CubicOut).onComplete([&] { ++second; });
  // Checked before another frame runs: starting the second move ends the first at once, without
  // its callback.
  EXPECT_FALSE(down.isActive());
  EXPECT_TRUE(grow.isActive());  // another kind keeps running
  world.advance(2.0);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_NEAR(panel->localPosition().y, -50.0f, 1e-4f);
  EXPECT_EQ(panel->localScale(), Vector3(2.0f));
}

TEST(TweenTest, ATweenOfARemovedObjectEndsQuietly) {
  test::TestWorld world;
  GameObject* marker = GameObject::Create("marker");
  bool called = false;
  TweenHandle h = Tween::Scale(marker->transform(), Vector3(0.0f), 0.5f, Ease::ElasticOut).onComplete([&] {
    called = true;
  });
  world.frames(5);
  Destroy(marker);
  world.advance(1.0);
  EXPECT_FALSE(called);
  EXPECT_FALSE(h.isActive());
}

// From 350° to 10° through 0° is a 20° turn, the other way 340°. The largest angle is tracked
// frame by frame because the end pose is the same for both routes.
TEST(TweenTest, RotationTakesTheShortWayAndCompletesOnTarget) {
  test::TestWorld world;
  Transform* canon = GameObject::Create("canon")->transform();
  canon->setLocalEulerAngles(Vector3(0.0f, 350.0f, 20.0f));
  const Vector3 start(0.0f, 10.0f, 15.0f);
  bool done = false;
  Tween::LocalRotate(canon, start, 0.5f, Ease::CircularOut).onComplete([&] { done = true; });
  float biggestTurn = 0.0f;
  const Quaternion from = canon->localRotation();
  for (int i = 0; i < 30; ++i) {
    world.frames(1);
    biggestTurn = std::max(biggestTurn, math::Angle(from, canon->localRotation()));
  }
  EXPECT_TRUE(done);
  EXPECT_LT(math::Angle(canon->localRotation(), math::Euler(start)), 0.01f);
  EXPECT_LT(biggestTurn, 25.0f);  // 20° about y and 5° about z, not the long way round
}

TEST(TweenTest, AValueTweenEndsWithItsOwner) {
  test::TestWorld world;
  GameObject* owner = GameObject::Create("bar");
  float fill = 0.0f;
  int calls = 0;
  Tween::Value(
      0.0f, 1.0f, 1.0f, Ease::Linear,
      [&](float v) {
        fill = v;
        ++calls;
      },
      owner);
  world.frames(10);
  Destroy(owner);
  // This frame lets the removal take effect before the calls are counted, so a final call during
  // it is allowed. The next 60 frames would carry a surviving tween past its 1 s end.
  world.frames(1);
  const int before = calls;
  world.frames(60);
  EXPECT_EQ(calls, before);
  EXPECT_LT(fill, 1.0f);
}

TEST(TweenTest, ANullTargetIsReportedAndGivesAnEmptyHandle) {
  test::TestWorld world;
  test::LogCapture log;
  TweenHandle h = Tween::Scale(nullptr, Vector3(1.0f), 0.5f);
  EXPECT_FALSE(h.isActive());
  EXPECT_TRUE(log.contains("Tween::Scale"));
  h.onComplete([] {}).cancel();  // harmless
  // Longer than the 30 frames the tween would have lasted, so anything left queued for the null
  // target would be stepped here.
  world.frames(40);
}

}  // namespace
}  // namespace rp

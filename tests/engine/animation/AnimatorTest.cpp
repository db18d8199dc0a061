/*
 * Drives animators through whole simulated frames and checks their states, events and poses. Most
 * tests build a small body with makeUnit, give it the shared idle, run and attack controller, set
 * a trigger or a flag, and advance the world by a known time. An EventLog on the same object
 * records which events arrived and when. Frames last a sixtieth of a second, so the frame counts
 * in the tests translate directly into positions within a state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

// Notes every animation event its object receives, with the game time it came at.
class EventLog : public Behaviour {
 public:
  std::vector<std::string> names;
  std::vector<float> times;
  void OnAnimationEvent(const std::string& name) override {
    names.push_back(name);
    // This is game time, so a stamp taken at double speed has moved on by two seconds for each
    // real one.
    times.push_back(Time::time());
  }
  int count(const std::string& name) const {
    return static_cast<int>(std::count(names.begin(), names.end(), name));
  }
};

// A unit's controller: idle, run while "run0" holds, a half-second attack on "attack0" with its blow at
// 0.4 of the swing, then back to idle.
std::shared_ptr<const AnimatorController> unitController(float runBlend = 0.0f) {
  // Transitions, tracks and events belong to the state named before them, so the order of the
  // calls matters. Those after anyState() can be taken from whichever state is playing. The blow
  // at 0.4 of a 0.5 s swing comes 0.2 s in.
  return AnimatorController::Builder()
      .state("idle", 1.0f, true)
      .whenBool("run0", true, "run", runBlend)
      .state("run", 0.6f, true)
      .track("LegL", AnimationTrack::rotX(-30, 30))
      .whenBool("run0", false, "idle")
      .state("attack", 0.5f)
      .event(0.4f, "Hit")
      .atEnd("idle")
      .anyState()
      .onTrigger("attack0", "attack")
      .build();
}

// Plain pointers into the world for the tests to reach; the struct owns nothing.
struct Unit {
  GameObject* object;
  Animator* animator;
  EventLog* log;
  Transform* leg;
};

// With a parent the unit is built beneath it, which is how a test puts one inside a template. The
// leg sits two levels below the animator, so its track has to find it by name deeper than the
// direct children.
Unit makeUnit(std::shared_ptr<const AnimatorController> controller, GameObject* parent = nullptr) {
  GameObject* body =
      parent != nullptr ? GameObject::Create("unit", parent->transform()) : GameObject::Create("unit");
  GameObject* hips = GameObject::Create("Hips", body->transform());
  GameObject* leg = GameObject::Create("LegL", hips->transform());
  // A rest position away from zero lets a test notice if a rotation track also overwrote the
  // position.
  leg->transform()->setLocalPosition(Vector3(0.2f, -0.5f, 0.0f));
  auto* animator = body->AddComponent<Animator>(std::move(controller));
  auto* log = body->AddComponent<EventLog>();
  return {body, animator, log, leg->transform()};
}

struct ScaleCase {
  float timeScale;
  float quietUntil;  // real seconds with no event yet
  float firedBy;     // real seconds by which it has fired once
};

// Runs one throw at several game speeds; the waiting times are given in real seconds and turned
// into frames.
class AnimationEventTiming : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(AnimationEventTiming, FiresOncePerPlayAtItsMomentOfGameTime) {
  const ScaleCase c = GetParam();
  test::TestWorld world;
  auto controller = AnimatorController::Builder()
                        .state("throw", 1.0f)
                        .event(0.25f, "showSpear")
                        .event(0.5f, "hideSpear")
                        .build();
  Unit u = makeUnit(controller);
  Time::setTimeScale(c.timeScale);
  // At scale 2, 0.22 s gives 13 frames, or 0.43 s of game time, just short of the event at 0.5.
  // The next 3 frames bring it to 0.53.
  world.frames(static_cast<int>(c.quietUntil * 60.0f));
  // Only the later event is checked here, since "showSpear" at 0.25 has already come in the moving
  // cases.
  EXPECT_EQ(u.log->count("hideSpear"), 0);
  world.frames(static_cast<int>((c.firedBy - c.quietUntil) * 60.0f));
  // Frozen time must give no events at all, and leaving here also avoids the division by the time
  // scale below.
  if (c.timeScale == 0.0f) {
    EXPECT_TRUE(u.log->names.empty());
    return;
  }
  ASSERT_EQ(u.log->names, (std::vector<std::string>{"showSpear", "hideSpear"}));
  // An event is noticed on a frame, so its stamp may be off by up to one and a half frames of game
  // time, 0.05 s at scale 2.
  EXPECT_NEAR(u.log->times[1], 0.5f, 1.5f / 60.0f * c.timeScale);
  // The state holds at its end: the moment does not come again.
  world.frames(120);
  EXPECT_EQ(u.log->count("hideSpear"), 1);
  // A new play of the state has its own moment.
  u.animator->Play("throw");
  // Divided by the scale to play about 0.6 s of game time at either speed, enough to pass the
  // event at 0.5.
  world.frames(static_cast<int>(0.6f / c.timeScale * 60.0f));
  EXPECT_EQ(u.log->count("hideSpear"), 2);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, AnimationEventTiming,
                         ::testing::Values(ScaleCase{1.0f, 0.45f, 0.55f}, ScaleCase{2.0f, 0.22f, 0.28f},
                                           ScaleCase{0.0f, 1.0f, 3.0f}),
                         [](const auto& p) { return "scale" + std::to_string(int(p.param.timeScale)); });

TEST(AnimatorTest, ATriggerPlaysItsStateAndTheStateReturnsToIdleAtItsEnd) {
  test::TestWorld world;
  Unit u = makeUnit(unitController());
  world.frames(3);
  EXPECT_EQ(u.animator->currentStateName(), "idle");
  u.animator->SetTrigger("attack0");
  world.frames(1);
  EXPECT_EQ(u.animator->currentStateName(), "attack");
  // Covers the blow at 0.2 s as well as the end of the 0.5 s state, which leads back to idle.
  world.advance(0.5);
  EXPECT_EQ(u.log->count("Hit"), 1);
  EXPECT_EQ(u.animator->currentStateName(), "idle");
  // A trigger held by the ids computed once at start works the same.
  static const int attackKey = Animator::StringToHash("attack0");
  u.animator->SetTrigger(attackKey);
  world.advance(0.6);
  EXPECT_EQ(u.log->count("Hit"), 2);
  EXPECT_EQ(u.animator->currentStateName(), "idle");
}

TEST(AnimatorTest, ARetriggeredAttackRestartsAndStrikesAgain) {
  test::TestWorld world;
  Unit u = makeUnit(unitController());
  u.animator->SetTrigger("attack0");
  // The blow at 0.2 s has passed, but the 0.5 s swing is still going when the second trigger
  // comes.
  world.advance(0.3);
  EXPECT_EQ(u.log->count("Hit"), 1);
  u.animator->SetTrigger("attack0");
  world.frames(1);
  EXPECT_EQ(u.animator->currentStateName(), "attack");
  // One frame is about 0.07 of the swing, so a value below 0.1 shows that it began again and did
  // not carry on from 0.6.
  EXPECT_LT(u.animator->normalizedTime(), 0.1f);
  world.advance(0.3);
  EXPECT_EQ(u.log->count("Hit"), 2);
}

TEST(AnimatorTest, AFlagMovesBetweenRunAndIdle) {
  test::TestWorld world;
  Unit u = makeUnit(unitController());
  world.frames(2);
  u.animator->SetBool("run0", true);
  EXPECT_TRUE(u.animator->GetBool("run0"));
  world.frames(1);
  EXPECT_EQ(u.animator->currentStateName(), "run");
  // Setting the flag again does not restart the loop.
  world.frames(10);
  // About 0.17 s into the 0.6 s loop, far enough from its end that one more frame cannot wrap
  // round and spoil the comparison.
  const float t = u.animator->normalizedTime();
  u.animator->SetBool("run0", true);
  world.frames(1);
  EXPECT_GT(u.animator->normalizedTime(), t);
  u.animator->SetBool("run0", false);
  world.frames(1);
  EXPECT_EQ(u.animator->currentStateName(), "idle");
}

TEST(AnimatorTest, ADisabledAnimatorKeepsItsParametersAndDoesNotAdvance) {
  test::TestWorld world;
  Unit u = makeUnit(unitController());
  u.animator->setEnabled(false);
  u.animator->SetTrigger("attack0");
  u.animator->SetBool("run0", true);
  world.advance(1.0);
  EXPECT_EQ(u.animator->currentStateName(), "idle");
  EXPECT_EQ(u.animator->normalizedTime(), 0.0f);
  EXPECT_TRUE(u.log->names.empty());
  u.animator->setEnabled(true);
  world.frames(1);
  // Both the trigger and the flag are waiting, and the trigger from any state wins over idle's own
  // move to run.
  EXPECT_EQ(u.animator->currentStateName(), "attack");
  world.advance(0.5);
  EXPECT_EQ(u.log->count("Hit"), 1);
  EXPECT_EQ(u.animator->currentStateName(), "run");  // the flag waited too
}

// Two animators share one controller and get the same trigger while the time scale is zero; only
// the one on unscaled time may move.
TEST(AnimatorTest, AnUnscaledWindowAnimatorPlaysWhileTheGameIsFrozen) {
  test::TestWorld world;
  auto window = AnimatorController::Builder()
                    .state("hidden", 1.0f, true)
                    .state("shown", 0.3f)
                    .track("", AnimationTrack::scale({{0.0f, Vector3(0.0f)}, {1.0f, Vector3(1.0f)}}))
                    .event(1.0f, "opened")
                    .anyState()
                    .onTrigger("show", "shown", 0.0f)
                    .onTrigger("hide", "hidden", 0.0f)
                    .build();
  GameObject* ui = GameObject::Create("ui");
  auto* frozen = GameObject::Create("game window", ui->transform())->AddComponent<Animator>(window);
  auto* popup = GameObject::Create("popup", ui->transform())->AddComponent<Animator>(window);
  popup->updateMode = Animator::UpdateMode::UnscaledTime;
  auto* popupLog = popup->gameObject()->AddComponent<EventLog>();
  Time::setTimeScale(0.0f);
  frozen->SetTrigger("show");
  popup->SetTrigger("show");
  // 12 frames are 0.2 s, two thirds of the 0.3 s opening; the next 12 carry it past its end.
  world.frames(12);
  EXPECT_EQ(frozen->currentStateName(), "hidden");
  EXPECT_EQ(popup->currentStateName(), "shown");
  EXPECT_GT(popup->normalizedTime(), 0.5f);
  world.frames(12);
  EXPECT_EQ(popupLog->count("opened"), 1);
  EXPECT_NEAR(popup->transform()->localScale().x, 1.0f, 1e-4f);
  popup->SetTrigger("hide");
  world.frames(1);
  EXPECT_EQ(popup->currentStateName(), "hidden");
}

TEST(AnimatorTest, TracksSwingAPartAroundItsRestPoseAndFadeBackOnLeaving) {
  test::TestWorld world;
  // No blend into run, so the angles below are the track's own and not mixed with the rest pose.
  Unit u = makeUnit(unitController(0.0f));
  world.frames(1);
  u.animator->SetBool("run0", true);
  world.frames(18);  // 0.3 s: half the run cycle, the leg fully forward
  ASSERT_EQ(u.animator->currentStateName(), "run");
  EXPECT_NEAR(math::Angle(u.leg->localRotation(), math::Euler(30, 0, 0)), 0.0f, 1.0f);
  EXPECT_EQ(u.leg->localPosition(), Vector3(0.2f, -0.5f, 0.0f));  // only the rotation is driven
  world.frames(9);                                                // three quarters: back through the middle
  EXPECT_NEAR(math::Angle(u.leg->localRotation(), math::Identity()), 0.0f, 1.0f);
  world.frames(9);  // the cycle's end: back swing
  EXPECT_NEAR(math::Angle(u.leg->localRotation(), math::Euler(-30, 0, 0)), 0.0f, 1.0f);
  u.animator->SetBool("run0", false);
  world.frames(3);  // 0.05 s into the 0.1 s fade
  const float halfway = math::Angle(u.leg->localRotation(), math::Identity());
  // Halfway through the fade from 30 degrees the leg should be near 15; the wide limits leave the
  // shape of the fade open.
  EXPECT_GT(halfway, 5.0f);
  EXPECT_LT(halfway, 25.0f);
  // Nine frames after the flag fell, 0.15 s, the fade is over and the leg is back at rest.
  world.frames(6);
  EXPECT_NEAR(math::Angle(u.leg->localRotation(), math::Identity()), 0.0f, 0.1f);
}

TEST(AnimatorTest, CopiesShareTheControllerAndSendEventsToTheirOwnObject) {
  test::TestWorld world;
  GameObject* tmpl = GameObject::CreateTemplate("enemy");
  // The unit becomes a child of the template, so the copy's animator and log are looked up among
  // its children.
  Unit original = makeUnit(unitController(), tmpl);
  GameObject* copy = Instantiate(tmpl, Vector3(3, 0, 0), math::Identity());
  auto* animator = copy->GetComponentInChildren<Animator>();
  auto* log = copy->GetComponentInChildren<EventLog>();
  ASSERT_NE(animator, nullptr);
  EXPECT_EQ(animator->controller(), original.animator->controller());
  animator->SetTrigger("attack0");
  animator->SetBool("run0", true);
  world.advance(0.3);
  EXPECT_EQ(log->count("Hit"), 1);
  EXPECT_TRUE(original.log->names.empty());
  // The copy's pose drives the copy's leg, not the template's.
  world.advance(0.5);
  Transform* copyLeg = animator->transform()->Find("Hips")->Find("LegL");
  // At 0.8 s the attack has ended and the waiting flag has led on to run, about 0.3 s in, where
  // the leg is swung well forward.
  EXPECT_GT(math::Angle(copyLeg->localRotation(), math::Identity()), 1.0f);
  EXPECT_EQ(original.leg->localRotation(), math::Identity());
}

TEST(AnimatorTest, WrongNamesAreReportedOnceAndChangeNothing) {
  test::TestWorld world;
  test::LogCapture log;
  Unit u = makeUnit(unitController());
  for (int i = 0; i < 3; ++i) {
    u.animator->SetTrigger("atack0");
    u.animator->SetBool("attack0", true);  // a trigger, not a flag
    u.animator->Play("jump");
  }
  world.frames(2);
  EXPECT_EQ(u.animator->currentStateName(), "idle");
  int warnings = 0;
  for (const auto& line : log.lines()) warnings += line.find("Animator on 'unit'") != std::string::npos;
  // Nine wrong calls of three different kinds give three lines: a mistake is reported the first
  // time and then kept quiet.
  EXPECT_EQ(warnings, 3);
  // An animator without a controller must accept a trigger and a frame, and report an empty state
  // name.
  Animator* bare = GameObject::Create("bare")->AddComponent<Animator>();
  bare->SetTrigger("show");
  world.frames(1);
  EXPECT_TRUE(bare->currentStateName().empty());
}

}  // namespace
}  // namespace rp

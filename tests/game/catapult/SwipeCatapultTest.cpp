/*
 * Checks aiming, firing and reloading of a swipe-driven catapult by running it frame by frame in a
 * small battle scene. SetUp wires the turret, launch point, ball, preview line and reload ring to
 * one CanonController. The tests then drive it in two ways: finger() sends a pointer phase and
 * runs a frame, while other tests set BlastPower directly and call DrawTrajectory and fireAndLand.
 * The touch tests depend on the menu tutorial key that SetUp stores, since no aim is taken without
 * it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/scenes/content/CatapultContent.h"
#include "app/scenes/models/CatapultLooks.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/Enemy.h"
#include "game/catapult/CanonBall.h"
#include "game/catapult/CanonController.h"
#include "game/catapult/DrawProjection.h"
#include "game/catapult/Projectile3D.h"
#include "game/state/GameFlags.h"
#include "services/save/SaveKeys.h"
#include "tests/game/BattleFixture.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

// World height of the ground's top face; the preview, the landing checks and the enemies' feet are
// all measured against it.
constexpr float kGround = -0.8f;

// The swipe catapult alone in a battle scene: the turret with its launch point, the control object with
// the preview line and drop marker, the reload ring, and a flat ground the ball lands on.
class SwipeCatapultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    battle.build({test::BattleFixture::Level{1, 0, 1}});
    World& objects = world.engine().world();
    objects.beginBuild();
    GameObject* eye = GameObject::Create("Main Camera");
    eye->setTag("MainCamera");
    eye->transform()->setPosition(Vector3(-37.0f, 21.0f, 21.0f));
    eye->transform()->LookAt(Vector3(3.0f, kGround, 21.0f));
    eye->AddComponent<Camera>();
    GameObject* ground = GameObject::Create("Ground");
    // The centre sits half the 0.5 thickness below kGround, so the top face is at -1.05 + 0.25 =
    // -0.8.
    ground->transform()->setPosition(Vector3(10.0f, kGround - 0.25f, 21.0f));
    ground->AddComponent<BoxCollider>()->size = Vector3(80.0f, 0.5f, 60.0f);

    const CatapultContent content = CatapultContent::Defaults();
    turret = GameObject::Create("CanonObj")->transform();
    turret->setPosition(Vector3(-21.4f, 2.8f, 14.0f));
    turret->setLocalEulerAngles(Vector3(0.0f, 180.0f, 20.0f));
    shot = GameObject::Create("ShotPoint", turret)->transform();
    shot->setLocalPosition(Vector3(-1.3f, 2.7f, 0.0f));
    shot->setLocalEulerAngles(Vector3(0.0f, 0.0f, 55.0f));
    ball = catapult_looks::Ball(content.ball);
    auto* body = ball->GetComponent<Rigidbody>();
    // The ball needs a dynamic body to fly and fall. Continuous collision keeps a fast one from
    // passing through the 0.5-thick ground between two physics steps.
    body->isKinematic = false;
    body->useGravity = true;
    body->continuousCollision = true;

    GameObject* control = GameObject::Create("CanonSwipe");
    canon = control->AddComponent<CanonController>();
    canon->CanonObj = turret;
    canon->ShotPoint = shot;
    canon->Cannonball = ball;
    canon->BlastExplosion = catapult_looks::Blast(content.blasts[0], nullptr, -0.8f);
    canon->blastRadius = 3;
    canon->PowerRangeMin = 7.0f;
    canon->PowerRangeMax = 22.0f;
    canon->rotationSpeed = 3.0f;
    canon->verRotationSpeed = 1.0f;
    // The turret starts at yaw 180, so it has 30 degrees of room on either side.
    canon->RotateRangeMin = 150.0f;
    canon->RotateRangeMax = 210.0f;
    line = control->AddComponent<LineRenderer>();
    preview = control->AddComponent<DrawProjection>();
    preview->lineRenderer = line;
    preview->ballRadius = content.ball.radius;
    preview->dropPoint = GameObject::Create("DropPoint", control->transform());
    timer = control->AddComponent<Image>();
    label = GameObject::Create("Label", control->transform())->AddComponent<Text>();
    canon->timerImg = timer;
    canon->CanonText = label;
    objects.endBuild();
    world.frames(1);
    // Without the menu tutorial key the catapult takes no aim. The second key marks the first shot
    // as already made, so that only the test which deletes it sees that case.
    PlayerPrefs::SetInt(keys::kMenuTutorial, 1);
    PlayerPrefs::SetInt(keys::kTutorialUI, 1);
    GameFlags::IsGame = true;
  }

  Input& input() { return world.engine().system<Input>(); }
  // Runs a frame after the event so that the controller sees this phase before the next one is
  // injected. Positions are in screen pixels, with y growing upward.
  void finger(TouchPhase phase, Vector2 at) {
    input().injectPointer(phase, at.x, at.y);
    world.frames(1);
  }
  float yaw() const { return turret->eulerAngles().y; }

  // Fires a ball now and runs frames until it first touches something; its place then.
  std::optional<Vector3> fireAndLand() {
    canon->FireBall();
    // A null here means that no ball was fired; the caller's ASSERT_TRUE then reports the empty
    // result.
    GameObject* fired = canon->lastBall();
    if (fired == nullptr) return std::nullopt;
    Ref<CanonBall> armed = fired->GetComponent<CanonBall>();
    Vector3 last = fired->transform()->position();
    // The limit of 600 frames turns a ball that touches nothing into nullopt instead of an endless
    // loop.
    for (int i = 0; i < 60 * 10; ++i) {
      world.frames(1);
      // The ball can be destroyed during the frame just run. The Ref then tests false, and the
      // position from the frame before is returned instead of reading a dead object.
      if (!armed) return last;
      last = armed->transform()->position();
      // isBlast is true while the ball is still armed and drops to false at its first touch, so
      // this is the contact position.
      if (!armed->isBlast) return last;
    }
    return std::nullopt;
  }

  // The order matters: battle is constructed from world, so world has to be declared first and is
  // destroyed last.
  test::TestWorld world;
  test::BattleFixture battle{world};
  Transform* turret = nullptr;
  Transform* shot = nullptr;
  GameObject* ball = nullptr;
  CanonController* canon = nullptr;
  DrawProjection* preview = nullptr;
  LineRenderer* line = nullptr;
  Image* timer = nullptr;
  Text* label = nullptr;
};

// Leaves height out, because the end of the line and the centre of a resting ball lie at different
// heights. Offsets of 3 in x and 4 in z give 5, whatever y is.
float Horizontal(const Vector3& a, const Vector3& b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

// Draws the preview and then fires with the same power and yaw, so both results start from one
// turret pose. Moving the turret or changing BlastPower between the two steps would make the
// comparison meaningless.
TEST_F(SwipeCatapultTest, ThePreviewEndsWhereTheFiredBallLands) {
  struct Case {
    float power, yaw;
  };
  // The values stay inside the power range 7 to 22 and the yaw range 150 to 210, with 7 being the
  // lower power limit itself.
  const Case cases[] = {{7.0f, 180.0f}, {12.0f, 170.0f}, {18.0f, 195.0f}, {21.9f, 185.0f}};
  for (const Case& k : cases) {
    canon->BlastPower = k.power;
    // Reads the angles back and replaces only yaw, so the tilt that shapes the arc is kept.
    Vector3 e = turret->eulerAngles();
    e.y = k.yaw;
    turret->setEulerAngles(e);
    preview->DrawTrajectory();
    ASSERT_TRUE(preview->landing().has_value()) << k.power;
    const Vector3 end = line->positions().back();
    EXPECT_LT(Horizontal(end, *preview->landing()), 0.5f) << "the line stops over the drop marker";
    EXPECT_LT(glm::length(preview->dropPoint->transform()->position() - *preview->landing()), 1e-4f);
    const std::optional<Vector3> landed = fireAndLand();
    ASSERT_TRUE(landed.has_value()) << k.power;
    // The physics steps the ball in 0.02 s steps; the preview follows the exact arc.
    EXPECT_LT(Horizontal(*landed, end), 0.6f) << "power " << k.power << " yaw " << k.yaw;
    EXPECT_NEAR(landed->y, kGround + 0.4f, 0.3f);
    // The burst ball is gone before the next path is drawn.
    world.advance(0.2);
    // Clears the wait started by this shot, so the reload cannot carry over into the next case.
    canon->nextFireTime = 0.0f;
  }
}

// An empty layer mask makes the path ignore even the ground. The landing is then empty, while the
// line still holds numPoints points and starts at the launch point.
TEST_F(SwipeCatapultTest, APathThatMeetsNothingIsCutToItsFirstPoints) {
  preview->CollidableLayers = 0;
  canon->BlastPower = 10.0f;
  preview->DrawTrajectory();
  EXPECT_FALSE(preview->landing().has_value());
  EXPECT_EQ(line->positionCount(), preview->numPoints);
  EXPECT_LT(glm::length(line->positions().front() - shot->position()), 1e-4f);
}

// The threshold is strict: a move of 20 is ignored and one of 21 counts. The larger axis decides
// the direction, so (-30, 10) is Left and (5, 40) is Up.
TEST_F(SwipeCatapultTest, SwipesCountOnlyPastTheThresholdAndReportTheirDirection) {
  std::vector<swipeDirection> seen;
  // OnSwipe is shared by the whole class and the handler holds a reference to the local vector, so
  // it must be removed before this test returns.
  const int id = CanonController::OnSwipe.Add([&seen](const swipeData& d) { seen.push_back(d.Direction); });
  const Vector2 at(900.0f, 500.0f);
  struct Case {
    Vector2 move;
    bool counts;
    swipeDirection direction;
  };
  const Case cases[] = {
      {{20.0f, 0.0f}, false, swipeDirection::Right},  // exactly the threshold
      {{0.0f, -20.0f}, false, swipeDirection::Down}, {{21.0f, 0.0f}, true, swipeDirection::Right},
      {{-30.0f, 10.0f}, true, swipeDirection::Left}, {{5.0f, 40.0f}, true, swipeDirection::Up},
      {{0.0f, -25.0f}, true, swipeDirection::Down},
  };
  for (const Case& k : cases) {
    seen.clear();
    finger(TouchPhase::Began, at);
    finger(TouchPhase::Moved, at + k.move);
    EXPECT_EQ(!seen.empty(), k.counts) << k.move.x << ", " << k.move.y;
    if (k.counts && !seen.empty()) {
      EXPECT_EQ(seen.front(), k.direction);
    }
    // Ends the touch without lifting it, so the next case begins a new one from the same point.
    input().injectPointer(TouchPhase::Canceled, at.x, at.y);
    world.frames(1);
  }
  CanonController::OnSwipe.Remove(id);
  seen.clear();
  finger(TouchPhase::Began, at);
  finger(TouchPhase::Moved, at + Vector2(50.0f, 0.0f));
  EXPECT_TRUE(seen.empty()) << "a removed handler hears nothing";
}

// Keeps one finger down throughout, so no shot or reload interrupts the swipes. The loops move
// much further than the ranges allow, and the limits are checked after every move.
TEST_F(SwipeCatapultTest, TurnAndPowerStayInsideTheirRanges) {
  Vector2 at(900.0f, 500.0f);
  finger(TouchPhase::Began, at);
  // Long swipes up turn toward RotateRangeMin; a step that would pass it is not applied.
  for (int i = 0; i < 200; ++i) {
    at.y += 60.0f;
    finger(TouchPhase::Moved, at);
    ASSERT_GT(yaw(), canon->RotateRangeMin);
  }
  // With steps of rotationSpeed, 3 degrees, yaw would go from 180 down to 153 and the step to 150
  // would be refused. The margin of 3.1 covers that last gap.
  EXPECT_LT(yaw(), canon->RotateRangeMin + 3.1f) << "it turned as far as it may";
  for (int i = 0; i < 400; ++i) {
    at.y -= 60.0f;
    finger(TouchPhase::Moved, at);
    ASSERT_LT(yaw(), canon->RotateRangeMax);
  }
  for (int i = 0; i < 200; ++i) {
    at.x += 80.0f;
    finger(TouchPhase::Moved, at);
    ASSERT_LT(canon->BlastPower, canon->PowerRangeMax);
  }
  // A refused step leaves the power a little short of the limit; 1.5 is the room allowed for it.
  EXPECT_GT(canon->BlastPower, canon->PowerRangeMax - 1.5f);
  for (int i = 0; i < 400; ++i) {
    at.x -= 80.0f;
    finger(TouchPhase::Moved, at);
    ASSERT_GT(canon->BlastPower, canon->PowerRangeMin);
  }
}

// Power grows by the swipe distance times the frame time, and the arm's z angle falls by two
// degrees per unit of power. One unit gained would take the tilt from 20 to 18.
TEST_F(SwipeCatapultTest, MorePowerLiftsTheArm) {
  const float tilt = turret->eulerAngles().z;
  const Vector2 at(900.0f, 500.0f);
  finger(TouchPhase::Began, at);
  finger(TouchPhase::Moved, at + Vector2(60.0f, 0.0f));
  const float gained = canon->BlastPower - canon->PowerRangeMin;
  EXPECT_NEAR(gained, 60.0f * test::TestWorld::kFrame, 1e-3f);
  EXPECT_NEAR(turret->eulerAngles().z, tilt - 2.0f * gained, 1e-2f);
}

TEST_F(SwipeCatapultTest, LiftingAMovedTouchFiresAndTheCatapultReloads) {
  const Vector2 at(900.0f, 500.0f);
  finger(TouchPhase::Began, at);
  EXPECT_TRUE(line->enabled()) << "the preview shows while the finger is down";
  finger(TouchPhase::Ended, at);
  EXPECT_EQ(canon->lastBall(), nullptr) << "a touch that never moved does not fire";
  EXPECT_FALSE(line->enabled());

  finger(TouchPhase::Began, at);
  // Five pixels are below the swipe threshold, so the power stays as it was, yet any move is
  // enough for the release to fire.
  finger(TouchPhase::Moved, at + Vector2(5.0f, 0.0f));
  finger(TouchPhase::Ended, at + Vector2(5.0f, 0.0f));
  ASSERT_NE(canon->lastBall(), nullptr);
  EXPECT_FALSE(line->enabled());
  world.frames(1);
  EXPECT_EQ(label->text, "Reload");
  const float fill = timer->fillAmount;
  EXPECT_LT(fill, 0.1f);
  // While loading, touches are ignored.
  GameObject* first = canon->lastBall();
  finger(TouchPhase::Began, at);
  finger(TouchPhase::Moved, at + Vector2(50.0f, 0.0f));
  finger(TouchPhase::Ended, at + Vector2(50.0f, 0.0f));
  EXPECT_EQ(canon->lastBall(), first);
  // Still the minimum: the 5-pixel move was too short to count and the 50-pixel one came during
  // the reload.
  EXPECT_FLOAT_EQ(canon->BlastPower, canon->PowerRangeMin);
  world.advance(canon->coolDownTime);
  EXPECT_EQ(label->text, "Ready");
  EXPECT_FLOAT_EQ(timer->fillAmount, 1.0f);
}

// The shot is accepted although IsGame is false. Firing is what sets the flag and stores the key,
// so a check of IsGame ahead of the shot would lock a new player out.
TEST_F(SwipeCatapultTest, TheFirstShotEverLetsTheLevelBegin) {
  PlayerPrefs::DeleteKey(keys::kTutorialUI);
  GameFlags::IsGame = false;
  const Vector2 at(900.0f, 500.0f);
  finger(TouchPhase::Began, at);
  finger(TouchPhase::Moved, at + Vector2(5.0f, 0.0f));
  finger(TouchPhase::Ended, at + Vector2(5.0f, 0.0f));
  EXPECT_TRUE(GameFlags::IsGame);
  EXPECT_TRUE(PlayerPrefs::HasKey(keys::kTutorialUI));
}

TEST_F(SwipeCatapultTest, AFrozenGameOrOneBeforeTheFirstHintsTakesNoAim) {
  const Vector2 at(900.0f, 500.0f);
  PlayerPrefs::DeleteKey(keys::kMenuTutorial);
  finger(TouchPhase::Began, at);
  finger(TouchPhase::Moved, at + Vector2(50.0f, 0.0f));
  finger(TouchPhase::Ended, at + Vector2(50.0f, 0.0f));
  EXPECT_EQ(canon->lastBall(), nullptr);
  // With the key back in place, only the zero time scale can hold back the second swipe.
  PlayerPrefs::SetInt(keys::kMenuTutorial, 1);
  Time::setTimeScale(0.0f);
  finger(TouchPhase::Began, at);
  finger(TouchPhase::Moved, at + Vector2(50.0f, 0.0f));
  finger(TouchPhase::Ended, at + Vector2(50.0f, 0.0f));
  EXPECT_EQ(canon->lastBall(), nullptr);
  // The time scale is global state, so it is put back for whatever runs next.
  Time::setTimeScale(1.0f);
}

TEST_F(SwipeCatapultTest, TheBallBurstsOnTheGroundAndHurtsTheEnemiesAround) {
  canon->BlastPower = 12.0f;
  preview->DrawTrajectory();
  ASSERT_TRUE(preview->landing().has_value());
  const Vector3 where = *preview->landing();
  // The blast radius is 3: an enemy 1 unit from the predicted landing is within it even if the
  // ball lands slightly off, and one 8 units away is well outside.
  Enemy* near = test::StandingEnemy(Vector3(where.x + 1.0f, kGround, where.z), 1000, 0.65f, 2.5f);
  Enemy* far = test::StandingEnemy(Vector3(where.x + 8.0f, kGround, where.z), 1000, 0.65f, 2.5f);
  ASSERT_TRUE(fireAndLand().has_value());
  world.frames(2);
  EXPECT_EQ(near->_health, 1000 - CanonBall::EnemyDamage());
  EXPECT_EQ(far->_health, 1000);
  world.advance(0.3);
  EXPECT_TRUE(FindObjectsOfType<CanonBall>().empty()) << "the ball is removed after its burst";
}

}  // namespace
}  // namespace rp

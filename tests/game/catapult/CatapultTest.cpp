/*
 * Checks the catapult from the finger on the marker to the blast and back to a loaded state. The
 * fixture turns world points into screen positions and plays press, move and release; the tests
 * then follow the marker, the flight line, the ball, the damage, the reload display and the
 * camera. Firing, flight and reload run on game time, so the tests step the simulated clock and
 * freeze it to check pauses. Screenshake, the settings and the preferences are shared state that
 * the shots read or change. The first-use tests at the end leave out the step that marks the hints
 * as done.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "game/catapult/CanonBall.h"
#include "game/catapult/CanonLevels.h"
#include "game/catapult/ImpactRing.h"
#include "services/settings/GetIds.h"
#include "tests/game/CatapultFixture.h"

namespace rp {
namespace {

class CatapultTest : public ::testing::Test {
 protected:
  // build has to come first; readyToPlay then puts the game past its first hints, without which
  // the marker takes no aim.
  void SetUp() override {
    c.build();
    test::CatapultFixture::readyToPlay();
  }
  Vector3 markerAt() const { return c.marker->transform()->position(); }

  test::TestWorld world;
  test::CatapultFixture c{world};
};

// The distance over the ground. Height is left out because the ball's centre and the marker stand
// at different heights.
float Horizontal(const Vector3& a, const Vector3& b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

TEST_F(CatapultTest, AtStartTheCatapultIsLoadedAndShowsItsArcToTheMarker) {
  EXPECT_TRUE(c.catapult->isCanonReady);
  EXPECT_EQ(c.label->text, "Ready");
  EXPECT_FLOAT_EQ(c.timer->fillAmount, 1.0f);
  ASSERT_GT(c.line->positionCount(), 2);
  // The line starts at the fire point and ends at the aim point under the marker.
  EXPECT_LT(glm::length(c.line->positions().front() - c.catapult->_FirePoint->position()), 1e-4f);
  EXPECT_LT(glm::length(c.line->positions().back() - c.catapult->canonPointer->position()), 2e-3f);
}

TEST_F(CatapultTest, TheMarkerFollowsTheFingerOverTheFieldAndStaysInsideIt) {
  // The marker follows a finger that pressed on it, so this press comes first and the cases below
  // are moves of one drag.
  c.press(c.markerOnScreen());
  struct Case {
    Vector3 finger, marker;
  };
  // The marker is held to x from -15 to 35 and z from 7 to 35, each axis on its own, so the last
  // case ends in a corner.
  const Case cases[] = {
      {{20.0f, -0.8f, 24.0f}, {20.0f, -0.8f, 24.0f}},   {{-5.0f, -0.8f, 30.0f}, {-5.0f, -0.8f, 30.0f}},
      {{60.0f, -0.8f, 21.0f}, {35.0f, -0.8f, 21.0f}},  // past the far end
      {{10.0f, -0.8f, 2.0f}, {10.0f, -0.8f, 7.0f}},    // off the near edge
      {{-30.0f, -0.8f, 40.0f}, {-15.0f, -0.8f, 35.0f}},
  };
  for (const Case& k : cases) {
    c.move(c.screenOf(k.finger));
    EXPECT_LT(glm::length(markerAt() - k.marker), 0.05f) << k.finger.x << ", " << k.finger.z;
    // The flight line ends at the aim point under the marker's new place.
    EXPECT_LT(glm::length(c.line->positions().back() - c.catapult->canonPointer->position()), 2e-3f);
  }
  EXPECT_TRUE(c.catapult->isCanonReady) << "dragging does not fire";
  EXPECT_TRUE(c.balls().empty());
}

TEST_F(CatapultTest, ReleasingFiresAndTheReloadFillsTheIndicatorOnGameTime) {
  const float start = Time::time();
  c.shootAt(Vector3(20.0f, -0.8f, 21.0f));
  EXPECT_FALSE(c.catapult->isCanonReady);
  EXPECT_EQ(c.balls().size(), 1u);
  // The reload takes 4.5 s from the shot; the three frames allow for the finger's press, move and
  // release.
  EXPECT_NEAR(c.catapult->nextFireTime, start + 3 * test::TestWorld::kFrame + 4.5f, 0.05f);
  world.advance(0.1);
  EXPECT_EQ(c.label->text, "Reload");
  // Together with the 0.1 s above this makes 2.25 s, half of 4.5.
  world.advance(2.15);
  EXPECT_NEAR(c.timer->fillAmount, 0.5f, 0.03f) << "half the reload";
  // Frozen, nothing fills.
  Time::setTimeScale(0.0f);
  const float frozen = c.timer->fillAmount;
  world.frames(60);
  EXPECT_EQ(c.timer->fillAmount, frozen);
  Time::setTimeScale(1.0f);
  // 2.25 + 2.4 = 4.65 s of game time, just past the reload. The frozen frames in between add
  // nothing.
  world.advance(2.4);
  EXPECT_TRUE(c.catapult->isCanonReady);
  EXPECT_EQ(c.label->text, "Ready");
  EXPECT_FLOAT_EQ(c.timer->fillAmount, 1.0f);
}

TEST_F(CatapultTest, TheBallFliesTheArcInHalfItsTimeAndBurstsOnTheGroundAtTheMarker) {
  c.shootAt(Vector3(15.0f, -0.8f, 26.0f));
  // Taken right after the shot, so it belongs to the arc this ball follows.
  const float flightTime = c.catapult->time;
  const float fired = Time::time();
  ASSERT_TRUE(c.untilBlast());
  // The ball runs along the arc at double pace: an arc computed at 2 s is flown in 1 s.
  EXPECT_NEAR(Time::time() - fired, flightTime / 2.0f, 0.1f);
  const std::vector<CanonBall*> balls = c.balls();
  ASSERT_EQ(balls.size(), 1u);
  EXPECT_FALSE(balls[0]->isBlast) << "disarmed by its first contact";
  EXPECT_LT(Horizontal(balls[0]->transform()->position(), Vector3(15.0f, 0.0f, 26.0f)), 0.6f);
  world.advance(0.15);
  EXPECT_TRUE(c.balls().empty()) << "removed a tenth of a second after the contact";
}

TEST_F(CatapultTest,
       TheBlastDealsThreeHundredToEachEnemyAndAThousandToEachBossInsideTheRadiusAndSparesWarriors) {
  const Vector3 target(12.0f, -0.8f, 20.0f);
  // About 1.4 from the centre, well inside the radius of 3.
  Enemy* inside = c.enemy(target + Vector3(1.0f, 0.0f, -1.0f));
  Enemy* edge = c.enemy(target + Vector3(0.0f, 0.0f, 3.3f));  // only its capsule reaches into the sphere
  Enemy* outside = c.enemy(target + Vector3(5.0f, 0.0f, 0.0f));
  // 250 health is less than one blast of 300, so this one dies.
  Enemy* weak = c.enemy(target, 250);
  Boss* boss = c.boss(target + Vector3(-1.5f, 0.0f, 0.5f));
  // Two colliders inside: hit once per collider.
  Enemy* twoBodies = c.enemy(target + Vector3(0.0f, 0.0f, -1.8f));
  // The child brings a second collider of its own, so the one blast finds this enemy twice: 1000 -
  // 2 * 300 = 400.
  GameObject* shield = GameObject::Create("Shield", twoBodies->transform());
  shield->AddComponent<BoxCollider>()->isTrigger = true;
  WarriorAttack_1* warrior = c.warrior(target + Vector3(1.0f, 0.0f, 1.0f));
  world.frames(1);

  c.shootAt(target);
  ASSERT_TRUE(c.untilBlast());
  EXPECT_EQ(inside->_health, 700);
  EXPECT_EQ(edge->_health, 700);
  EXPECT_EQ(outside->_health, 1000);
  EXPECT_TRUE(weak->isdead);
  EXPECT_EQ(boss->_health, 4000);
  EXPECT_EQ(twoBodies->_health, 400);
  // The warrior stands about 1.4 from the centre, as near as the first enemy, so distance is not
  // what spares it.
  EXPECT_EQ(warrior->_health, 100.0f);
  EXPECT_FALSE(warrior->isdead);
}

// Stands in for the upgrade screen with two numbers the tests set directly: the purchases scale
// the damage, and the model level decides how the blast is turned.
class LevelsSource : public Behaviour, public CanonLevels::Source {
 public:
  int purchases = 0;
  int model = 0;
  int upgradeLevel() const override { return purchases; }
  int modelLevel() const override { return model; }
};

TEST_F(CatapultTest, BlastDamageIsTheTruncatedProductOfTheSettingsAndTheUpgradeLevel) {
  struct Case {
    float enemyMultiplier;
    int enemyTotal;
    float bossMultiplier;
    int bossTotal;
    int level;
    int enemy, boss;
  };
  // Damage is multiplier * total * (level + 1), cut to a whole number at the very end. The last
  // row shows the order: 0.005 * 333 = 1.665, doubled 3.33, so 3; cutting before the doubling
  // would give 2. Likewise 0.0199 * 100 = 1.99 gives 1, not 2.
  const Case cases[] = {
      {0.003f, 100000, 0.01f, 100000, 0, 300, 1000},  // the defaults
      {0.003f, 100000, 0.01f, 100000, 2, 900, 3000},
      {0.0033f, 1000, 0.0199f, 100, 0, 3, 1},  // truncated toward zero
      {0.005f, 333, 0.5f, 3, 1, 3, 3},         // 3.33 and 3
  };
  auto* levels = GameObject::Create("CanonUpgrade")->AddComponent<LevelsSource>();
  CanonLevels::Register(levels);
  auto* settings = GameObject::Create("Settings")->AddComponent<GetIds>();
  for (const Case& k : cases) {
    settings->Canon_Enemy_Multiplier = k.enemyMultiplier;
    settings->Canon_Enemy_TotalKill = k.enemyTotal;
    settings->Canon_Boss_Multiplier = k.bossMultiplier;
    settings->Canon_Boss_TotalKill = k.bossTotal;
    levels->purchases = k.level;
    // Both functions read the settings and the level when called, so a changed row counts at once
    // without a new ball.
    EXPECT_EQ(CanonBall::EnemyDamage(), k.enemy) << k.enemyMultiplier << " x " << k.enemyTotal;
    EXPECT_EQ(CanonBall::BossDamage(), k.boss) << k.bossMultiplier << " x " << k.bossTotal;
  }
  Destroy(levels->gameObject());
  // The object is gone after a frame has run; the level then falls back to 0 instead of keeping
  // the last one registered.
  world.frames(1);
  EXPECT_EQ(CanonLevels::currentLevel(), 0) << "without an upgrade the first row";
}

TEST_F(CatapultTest, TheBlastOfModelLevelsSixToEightLiesAcrossTheField) {
  auto* levels = GameObject::Create("CanonUpgrade")->AddComponent<LevelsSource>();
  CanonLevels::Register(levels);
  // 6 and 8 are the ends of the turned range; 0 and 9 lie outside it on either side.
  for (const int model : {0, 6, 8, 9}) {
    levels->model = model;
    c.shootAt(Vector3(10.0f, -0.8f, 22.0f));
    ASSERT_TRUE(c.untilBlast()) << model;
    std::vector<GameObject*> blasts;
    for (ParticleSystem* p : FindObjectsOfType<ParticleSystem>())
      if (p->gameObject()->name() == "Blast(Clone)") blasts.push_back(p->gameObject());
    ASSERT_FALSE(blasts.empty());
    // Effects of earlier shots may still be in the scene, so the last one found is taken as this
    // shot's.
    GameObject* latest = blasts.back();
    const bool turned = model >= 6 && model <= 8;
    EXPECT_NEAR(latest->transform()->eulerAngles().y, turned ? 90.0f : 0.0f, 0.01f) << model;
    EXPECT_FLOAT_EQ(latest->transform()->position().y, 0.0f);
    EXPECT_FLOAT_EQ(latest->transform()->localScale().x, 2.0f);
    // Longer than the 4.5 s reload; otherwise the next round's release would not fire.
    world.advance(5.0);  // reloaded
  }
}

TEST_F(CatapultTest, ReleasingWhileLoadingNeitherFiresNorResetsTheIndicator) {
  c.shootAt(Vector3(20.0f, -0.8f, 21.0f));
  world.advance(0.5);  // loading, the ball still in flight and the marker standing on its aim
  // Saved before the second gesture, because a release that counted as a shot would reset the fill
  // and move the next firing time.
  const float fill = c.timer->fillAmount;
  const float next = c.catapult->nextFireTime;
  const Vector3 at = markerAt();
  ASSERT_GT(fill, 0.0f);
  ASSERT_EQ(c.balls().size(), 1u);
  // A value no press on the field produces. If it is replaced by the marker's x and z, the press
  // did reach the marker; otherwise the checks below would pass without testing anything.
  c.marker->fingerDownPosition = Vector2(-1000.0f);
  c.press(c.markerOnScreen());
  ASSERT_NEAR(glm::length(c.marker->fingerDownPosition - Vector2(at.x, at.z)), 0.0f, 1.0f)
      << "the press took the marker";
  c.move(c.screenOf(Vector3(0.0f, -0.8f, 30.0f)));
  c.release(c.screenOf(Vector3(0.0f, -0.8f, 30.0f)));
  EXPECT_GE(c.timer->fillAmount, fill);
  EXPECT_EQ(c.catapult->nextFireTime, next);
  EXPECT_EQ(c.balls().size(), 1u) << "no second ball";
  EXPECT_EQ(markerAt(), at) << "a loading catapult takes no aim";
}

TEST_F(CatapultTest, AfterTheBlastTheMarkerShrinksAwayAndPopsBackAtItsStartWhenLoaded) {
  // The place and turn from the start of the scene, kept here to compare with after the reload.
  const Vector3 start = c.marker->startPosition;
  const Vector3 startTurn = c.marker->startRotation;
  c.shootAt(Vector3(18.0f, -0.8f, 28.0f));
  ASSERT_TRUE(c.untilBlast());
  EXPECT_FALSE(c.line->enabled()) << "the line hides at the blast";
  world.advance(0.6);
  EXPECT_NEAR(c.marker->transform()->localScale().x, 0.0f, 1e-3f);
  EXPECT_FALSE(c.line->enabled()) << "the redraw after the shrink keeps the line hidden";
  // isCircle is set from the blast until the marker comes back.
  EXPECT_TRUE(c.catapult->isCircle);
  // With the flight and the 0.6 s above, more than 4.5 s have passed since the shot.
  world.advance(4.0);  // loaded again
  EXPECT_FALSE(c.catapult->isCircle);
  EXPECT_LT(glm::length(markerAt() - start), 1e-4f);
  // The pop-back takes time too; before it ends the scale is still growing.
  world.advance(0.6);
  EXPECT_NEAR(c.marker->transform()->localScale().x, CanonPointController::kShownScale, 1e-3f);
  EXPECT_TRUE(c.line->enabled());
  EXPECT_LT(glm::length(c.turret->localEulerAngles() - startTurn), 0.05f) << "the model turned back";
  EXPECT_LT(glm::length(c.line->positions().back() - c.catapult->canonPointer->position()), 2e-3f);
}

TEST_F(CatapultTest, AReloadThatEndsBeforeTheBallLandsBringsTheMarkerBackRightAfterTheBlast) {
  // Far shorter than the flight, so the reload ends first. The usual order is the blast, then the
  // end of the reload.
  c.catapult->coolDownTime = 0.3f;
  c.shootAt(Vector3(33.0f, -0.8f, 33.0f));  // a long flight
  // Guards the setup: the ball needs over a second to land, so after half a second it must still
  // be in the air.
  ASSERT_GT(c.catapult->time / 2.0f, 1.0f);
  world.advance(0.5);
  EXPECT_TRUE(c.catapult->isCanonReady) << "loaded with the ball still in the air";
  ASSERT_TRUE(c.untilBlast());
  // The blast and the marker's return fall almost together, so the shrink and the pop-back compete
  // for the same scale.
  world.frames(2);
  EXPECT_FALSE(c.catapult->isCircle);
  EXPECT_LT(glm::length(markerAt() - c.marker->startPosition), 1e-4f);
  world.advance(0.6);
  EXPECT_NEAR(c.marker->transform()->localScale().x, CanonPointController::kShownScale, 1e-3f)
      << "the pop-back wins over the shrink";
  EXPECT_TRUE(c.line->enabled());
}

TEST_F(CatapultTest, WhilePausedTheMarkerNeitherMovesNorFires) {
  const Vector3 at = markerAt();
  Time::setTimeScale(0.0f);
  // The whole gesture is played with the time scale at 0. It must leave the marker, the balls and
  // the loaded state as they were.
  c.shootAt(Vector3(20.0f, -0.8f, 25.0f));
  EXPECT_EQ(markerAt(), at);
  EXPECT_TRUE(c.balls().empty());
  EXPECT_TRUE(c.catapult->isCanonReady);
  Time::setTimeScale(1.0f);
}

TEST_F(CatapultTest, DraggingTiltsAndTurnsTheModelWithinItsLimitsForAsLongAsTheFingerIsAway) {
  const Vector3 before = c.turret->eulerAngles();
  c.press(c.markerOnScreen());
  // Farther along and across the field: the tilt falls (the arm rises) and the turn falls.
  const Vector2 far = c.screenOf(Vector3(24.0f, -0.8f, 22.0f));
  c.move(far);
  // A short hold gives a value part of the way, to compare with the long hold below.
  world.frames(10);
  const Vector3 partly = c.turret->eulerAngles();
  EXPECT_LT(partly.z, before.z);
  EXPECT_LT(partly.y, before.y);
  world.frames(300);  // held: it goes on turning up to the limits
  const Vector3 held = c.turret->eulerAngles();
  // After the long hold the tilt has fallen further but stays above 5, and the turn stays above
  // RotateRangeMin.
  EXPECT_GT(held.z, 5.0f);
  EXPECT_LT(held.z, partly.z);
  EXPECT_GT(held.y, static_cast<float>(c.marker->RotateRangeMin));
  EXPECT_LT(held.y, partly.y);
  // Back across the press point the other way: the turn climbs toward its upper limit.
  c.move(c.screenOf(Vector3(4.0f, -0.8f, 8.0f)));
  // A longer hold than before, since the turn has to come back from near its lower limit and pass
  // where it began.
  world.frames(600);
  const Vector3 back = c.turret->eulerAngles();
  EXPECT_GT(back.y, before.y);
  EXPECT_LT(back.y, static_cast<float>(c.marker->RotateRangeMax));
  c.release(c.screenOf(Vector3(4.0f, -0.8f, 8.0f)));
}

TEST_F(CatapultTest, FiringAndTheBlastShakeTheCameraAroundItsPlaceAndTheShakeFades) {
  const Vector3 home = c.camera->transform()->position();
  world.advance(0.5);
  EXPECT_EQ(c.camera->transform()->position(), home) << "still before any shot";
  c.shootAt(Vector3(20.0f, -0.8f, 21.0f));
  world.frames(1);
  EXPECT_NEAR(Screenshake::ShakeAmount, 0.5f, 0.01f);
  // The offset has the length of the shake amount and is measured from the camera's own place, so
  // the frames do not add up to a drift.
  EXPECT_NEAR(glm::length(c.camera->transform()->position() - home), Screenshake::ShakeAmount, 1e-3f);
  const float before = Screenshake::ShakeAmount;
  // Each step multiplies the shake by 0.999, and 0.999^50 = 0.951, so 0.5 falls to about 0.476.
  world.advance(1.0);  // 50 steps
  ASSERT_FALSE(c.catapult->isCircle) << "the ball is still in flight";
  EXPECT_NEAR(Screenshake::ShakeAmount, before * std::pow(0.999f, 50.0f), 0.01f);
  ASSERT_TRUE(c.untilBlast());
  world.frames(2);
  // The blast sets the shake to 0.2 even though the shot's is still higher; the two are not added.
  EXPECT_NEAR(Screenshake::ShakeAmount, 0.2f, 0.01f);
}

TEST_F(CatapultTest, ABlastKicksTheCameraHardForAMomentAndRacesARingOutToItsReachOverTheGround) {
  const Vector3 home = c.camera->transform()->position();
  c.shootAt(Vector3(20.0f, -0.8f, 21.0f));
  ASSERT_TRUE(c.untilBlast());
  world.frames(1);
  // Worked out with the blast's radius of 3 and the current enemy damage, so the check follows the
  // settings.
  const float kick = CanonBall::ImpactKick(3.0f, CanonBall::EnemyDamage());
  // Half the kick is enough here, because it has already begun to fade by the time the frame is
  // read.
  EXPECT_GT(Screenshake::ImpactAmount, 0.5f * kick);
  EXPECT_GT(glm::length(c.camera->transform()->position() - home), Screenshake::ShakeAmount + 0.5f * kick)
      << "the kick comes on top of the lasting shake";
  ImpactRing* ring = FindObjectOfType<ImpactRing>();
  ASSERT_NE(ring, nullptr);
  EXPECT_FLOAT_EQ(ring->reach, 3.0f);
  // The ring's scale is read as its radius, so it can be compared with the reach directly.
  const float startRadius = ring->transform()->lossyScale().x;
  world.advance(0.5);
  EXPECT_LT(Screenshake::ImpactAmount, 0.01f) << "the kick is over within half a second";
  // The short kick and the lasting shake fade separately: the first is gone while the second is
  // still near 0.2.
  EXPECT_NEAR(Screenshake::ShakeAmount, 0.2f, 0.01f);
  EXPECT_NEAR(ring->transform()->position().y, test::CatapultFixture::kGround, 0.2f) << "flat on the grass";
  EXPECT_LT(startRadius, 0.5f * 3.0f);
  EXPECT_NEAR(ring->transform()->lossyScale().x, 3.0f, 0.05f) << "the ring ends at the blast's edge";
}

TEST_F(CatapultTest, ReduceShakeAlsoTamesTheBlastsKick) {
  const Vector3 home = c.camera->transform()->position();
  Screenshake::SetReduced(true);
  Screenshake::Impact(0.6f);
  world.frames(3);
  // The reduced share applies to the sum of shake and kick, not to the lasting shake alone.
  const float total = Screenshake::ShakeAmount + Screenshake::ImpactAmount;
  EXPECT_NEAR(glm::length(c.camera->transform()->position() - home), total * Screenshake::kReducedShare,
              1e-3f);
}

struct Blast {
  float radius;
  int damage;
};

// Wider or harder blasts kick harder, and no blast past the cap.
TEST(CatapultImpactTest, TheKickGrowsWithTheBlastsRadiusAndDamageUpToACap) {
  // Neighbours differ in one value: the first two steps widen the radius at 300 damage, the last
  // two raise the damage at radius 5. Strict growth also means that the cap is not reached before
  // the last entry.
  const std::vector<Blast> growing{{3.0f, 300}, {4.0f, 300}, {5.0f, 300}, {5.0f, 1200}, {5.0f, 3000}};
  for (std::size_t i = 1; i < growing.size(); ++i)
    EXPECT_GT(CanonBall::ImpactKick(growing[i].radius, growing[i].damage),
              CanonBall::ImpactKick(growing[i - 1].radius, growing[i - 1].damage))
        << "radius " << growing[i].radius << ", damage " << growing[i].damage;
  EXPECT_NEAR(CanonBall::ImpactKick(4.0f, 300), 0.3f, 1e-4f);
  // A huge blast shows the cap: the kick stays at or below 0.7.
  EXPECT_LE(CanonBall::ImpactKick(50.0f, 1000000), 0.7f);
  EXPECT_EQ(CanonBall::ImpactKick(0.0f, 0), 0.0f);
}

TEST(CatapultFirstUseTest, TheFirstReleaseEverStartsPlayAndNothingAimsBeforeTheFirstHints) {
  test::TestWorld world;
  test::CatapultFixture c{world};
  // Built without readyToPlay, so neither the game nor the hints count as started.
  c.build();
  ASSERT_FALSE(MenuUI::IsGame);
  ASSERT_FALSE(PlayerPrefs::HasKey(keys::kTutorialUI));
  EXPECT_TRUE(c.hand->activeSelf()) << "the hint hand shows until the marker is pressed once";
  const Vector3 at = c.marker->transform()->position();
  c.shootAt(Vector3(20.0f, -0.8f, 25.0f));
  // The press alone records that the marker was touched, even though it does not aim yet.
  EXPECT_TRUE(PlayerPrefs::HasKey(keys::kCanonTutorialUI));
  EXPECT_EQ(c.marker->transform()->position(), at) << "before the first hints are done nothing aims";
  EXPECT_TRUE(c.balls().empty());
  EXPECT_TRUE(MenuUI::IsGame) << "the first release lets the level run";
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kTutorialUI), 1);

  // The hints done: the next drag aims, hides the hand and fires.
  PlayerPrefs::SetInt(keys::kMenuTutorial, 1);
  // Put back by hand, so that a second start of play by the next release would show.
  MenuUI::IsGame = false;
  c.shootAt(Vector3(20.0f, -0.8f, 25.0f));
  EXPECT_FALSE(c.hand->activeSelf());
  EXPECT_EQ(c.balls().size(), 1u);
  EXPECT_FALSE(MenuUI::IsGame) << "only the first release ever starts play";
}

TEST(CatapultFirstUseTest, OnceTheMarkerHasBeenPressedTheHandStaysHidden) {
  test::TestWorld world;
  // Set before the build, because the hand's visibility is decided while the scene starts.
  PlayerPrefs::SetInt(keys::kCanonTutorialUI, 1);
  test::CatapultFixture c{world};
  c.build();
  EXPECT_FALSE(c.hand->activeSelf());
}

}  // namespace
}  // namespace rp

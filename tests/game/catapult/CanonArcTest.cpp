/*
 * Checks the ballistic arc between a launch point and an aim point as pure arithmetic, without a
 * scene. Between solves the arc once, giving its apex height, launch speed, angle and flight time;
 * pointAt and linePoints then evaluate it from the launch point handed to them. The tests cover
 * ordinary shots, vertical ones, a very deep drop, the sampling of the line and unusable input.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/catapult/CanonArc.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

constexpr float kG = -9.81f;

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance, const char* what) {
  EXPECT_NEAR(a.x, b.x, tolerance) << what;
  EXPECT_NEAR(a.y, b.y, tolerance) << what;
  EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

TEST(CanonArcTest, TheBallComesDownOnTheAimPointAfterAnApexAThirdOfTheDistanceAboveTheAim) {
  struct Case {
    Vector3 from, to;
  };
  const Case cases[] = {
      {{-21.4f, 5.5f, 14.0f}, {4.0f, -1.4f, 12.0f}},   // a shot from the wall into the field
      {{-21.4f, 5.5f, 14.0f}, {35.0f, -1.4f, 35.0f}},  // the far corner
      {{0.0f, 0.0f, 0.0f}, {10.0f, 3.0f, -4.0f}},      // uphill
  };
  for (const Case& c : cases) {
    const CanonArc arc = CanonArc::Between(c.from, c.to, kG);
    const Vector3 d = c.to - c.from;
    const float dx = std::hypot(d.x, d.z);
    // The apex lies a third of the straight distance above the aim. For the uphill case d = (10,
    // 3, -4): dx = 10.77, the distance is 11.18, and the height is 3 + 3.73 = 6.73.
    EXPECT_NEAR(arc.height, d.y + std::hypot(dx, d.y) / 3.0f, 1e-4f);
    // The arc is solved in a vertical plane, where x is the distance along the ground.
    EXPECT_NEAR(arc.targetPos.x, dx, 1e-4f);
    ExpectNear(arc.pointAt(c.from, arc.time), c.to, 2e-3f, "lands on the aim point");
    // The apex, half way up the flight's rise, stands `height` over the launch point.
    const float rise = arc.v0 * std::sin(arc.angle) / -kG;
    EXPECT_NEAR(arc.pointAt(c.from, rise).y - c.from.y, arc.height, 2e-3f);
    EXPECT_GT(arc.time, rise) << "it lands on the way down";
  }
}

TEST(CanonArcTest, AnAimStraightAboveOrBelowIsAVerticalShot) {
  // Six up gives an apex of 6 + 6 / 3 = 8. Six down would give -6 + 2 = -4, below the launch
  // point, so the minimum height of 0.01 applies.
  for (const float dy : {6.0f, -6.0f}) {
    const Vector3 from(2.0f, 3.0f, 4.0f);
    const Vector3 to = from + Vector3(0.0f, dy, 0.0f);
    const CanonArc arc = CanonArc::Between(from, to, kG);
    EXPECT_FLOAT_EQ(std::abs(arc.angle), 1.5707964f) << dy;
    EXPECT_EQ(arc.ground, Vector3(0.0f)) << "no direction along the ground";
    for (const Vector3& p : arc.linePoints(from, 0.1f)) {
      EXPECT_FLOAT_EQ(p.x, from.x);
      EXPECT_FLOAT_EQ(p.z, from.z);
    }
    ExpectNear(arc.pointAt(from, arc.time), to, 2e-3f, "up and down again onto the aim point");
  }
}

TEST(CanonArcTest, AnAimFarBelowKeepsTheApexJustAboveTheLaunchAndStillArrives) {
  const Vector3 from(0.0f, 0.0f, 0.0f);
  // The formula would give -100 + 33.3 = -66.7, so the minimum of 0.01 is used. Rising 0.01 takes
  // 0.045 s and falling 100.01 takes 4.516 s, together 4.56 s.
  const Vector3 to(1.0f, -100.0f, 0.0f);
  const CanonArc arc = CanonArc::Between(from, to, kG);
  EXPECT_FLOAT_EQ(arc.height, 0.01f);
  ExpectNear(arc.pointAt(from, arc.time), to, 1e-2f, "the drop reaches the aim point");
  EXPECT_NEAR(arc.time, 4.56f, 0.01f);
}

TEST(CanonArcTest, TheLineHasAPointPerStepAndOneAtTheLandingAndAStepOfZeroMeansAHundredth) {
  const Vector3 from(-21.4f, 5.5f, 14.0f);
  const Vector3 to(20.0f, -1.4f, 24.0f);
  const CanonArc arc = CanonArc::Between(from, to, kG);
  struct Case {
    float step, used;
  };
  for (const Case c : {Case{0.1f, 0.1f}, Case{0.0f, 0.01f}, Case{-1.0f, 0.01f}, Case{0.033f, 0.033f}}) {
    const std::vector<Vector3> points = arc.linePoints(from, c.step);
    // One point at the launch, one per full step and one at the landing. A flight of 1.25 s at 0.1
    // has 13 points from 0 to 1.2 and the landing, 14 in all.
    ASSERT_EQ(points.size(), static_cast<std::size_t>(std::floor(arc.time / c.used)) + 2) << c.step;
    ExpectNear(points.front(), from, 1e-5f, "starts at the launch point");
    ExpectNear(points[1], arc.pointAt(from, c.used), 1e-4f, "one step later");
    ExpectNear(points.back(), to, 2e-3f, "ends at the aim point");
  }
}

TEST(CanonArcTest, UpwardOrMissingGravityAndBrokenPointsAreReportedNotFollowed) {
  test::LogCapture log;
  const CanonArc up = CanonArc::Between(Vector3(0.0f), Vector3(10.0f, 0.0f, 0.0f), 9.81f);
  // The sign is turned and the size kept, so the shot is still usable.
  EXPECT_FLOAT_EQ(up.gravity, -9.81f);
  EXPECT_TRUE(log.contains("gravity must point down"));
  ExpectNear(up.pointAt(Vector3(0.0f), up.time), Vector3(10.0f, 0.0f, 0.0f), 2e-3f, "a normal lob");

  const float nan = std::nanf("");
  const CanonArc broken = CanonArc::Between(Vector3(0.0f), Vector3(nan, 0.0f, 0.0f), -9.81f);
  EXPECT_FALSE(broken.valid());
  // An invalid arc yields no points at all, so a line drawn from it stays empty.
  EXPECT_TRUE(broken.linePoints(Vector3(0.0f), 0.1f).empty());
}

}  // namespace
}  // namespace rp

/*
 * Checks that world position, rotation and scale follow from a transform's local values and those
 * of its parents, through moves, reparenting and angle conversion. Results are mostly compared
 * with a tolerance, since rotations leave rounding errors. World placements are kept between
 * reads, so a change to an ancestor has to reach descendants that were already read, and
 * placementVersion has to change with it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/Engine.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

// eps limits the error on each axis separately, not the distance. The angle tests pass a wider
// one, in degrees.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(TransformTest, ChildrenFollowTheirParent) {
  test::TestWorld world;
  Transform* parent = GameObject::Create("p")->transform();
  Transform* child = GameObject::Create("c", parent)->transform();
  child->setLocalPosition(Vector3(0, 0, 1));
  parent->setPosition(Vector3(10, 0, 0));
  parent->setEulerAngles(Vector3(0, 90, 0));
  parent->setLocalScale(Vector3(2.0f));
  // Scale applies first, then the turn, then the move: (0, 0, 1) doubles to (0, 0, 2), 90 degrees
  // about y takes it to (2, 0, 0), and the parent's x of 10 makes 12.
  ExpectNear(child->position(), Vector3(12, 0, 0));
  ExpectNear(child->forward(), Vector3(1, 0, 0));
  ExpectNear(child->lossyScale(), Vector3(2.0f));
  // Reparenting keeps the world place.
  child->SetParent(nullptr);
  ExpectNear(child->position(), Vector3(12, 0, 0));
  // Without a parent, the scale of 2 that used to be inherited has to move into the local scale.
  ExpectNear(child->localScale(), Vector3(2.0f));
  EXPECT_EQ(parent->childCount(), 0u);
}

// The world placement is kept between reads: every kind of change up the line must still reach a
// grandchild that was read just before.
TEST(TransformTest, AGrandchildFollowsEveryChangeUpItsLineAfterBeingRead) {
  test::TestWorld world;
  Transform* grand = GameObject::Create("g")->transform();
  Transform* parent = GameObject::Create("p", grand)->transform();
  Transform* child = GameObject::Create("c", parent)->transform();
  Transform* other = GameObject::Create("o")->transform();
  other->setPosition(Vector3(0, 5, 0));
  child->setLocalPosition(Vector3(1, 0, 0));
  struct Step {
    const char* what;
    std::function<void()> change;
    Vector3 expected;
  };
  // Steps build on each other, so their order fixes the expected values. After the parent's turn
  // the child's (1, 0, 0) points along -z, and doubling the grandparent's scale takes it from (10,
  // 0, -1) to (10, 0, -2). SetParent with false keeps local values instead of the world place:
  // under other at (0, 5, 0), the child's (0, 1, 0) gives (0, 6, 0).
  const std::vector<Step> steps = {
      {"grandparent moves", [&] { grand->setPosition(Vector3(10, 0, 0)); }, Vector3(11, 0, 0)},
      {"parent turns", [&] { parent->setLocalEulerAngles(Vector3(0, 90, 0)); }, Vector3(10, 0, -1)},
      {"grandparent scales", [&] { grand->setLocalScale(Vector3(2.0f)); }, Vector3(10, 0, -2)},
      {"child moves", [&] { child->setLocalPosition(Vector3(0, 1, 0)); }, Vector3(10, 2, 0)},
      {"parent moves to another", [&] { parent->SetParent(other, false); }, Vector3(0, 6, 0)},
      {"the other moves", [&] { other->Translate(Vector3(0, 0, 3)); }, Vector3(0, 6, 3)},
      {"parent leaves", [&] { parent->SetParent(nullptr, false); }, Vector3(0, 1, 0)},
  };
  std::uint32_t version = child->placementVersion();
  for (const Step& step : steps) {
    (void)child->position();  // read, so that the placement is kept
    step.change();
    ExpectNear(child->position(), step.expected);
    EXPECT_NE(child->placementVersion(), version) << step.what;
    version = child->placementVersion();
    // A read must not change the version, or equal versions could not be taken to mean that
    // nothing moved.
    EXPECT_EQ(child->placementVersion(), version) << "nothing moved since " << step.what;
  }
}

struct EulerCase {
  Vector3 in;
  Vector3 out;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EulerCase. Without it, a failing case would be shown as raw bytes.
void PrintTo(const EulerCase& c, std::ostream* os) {
  *os << "(" << c.in.x << ", " << c.in.y << ", " << c.in.z << ")";
}

class EulerTest : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerTest, AnglesReadBackInZeroTo360) {
  test::TestWorld world;
  Transform* t = GameObject::Create("t")->transform();
  t->setEulerAngles(GetParam().in);
  ExpectNear(t->eulerAngles(), GetParam().out, 0.05f);
}

// Angles outside the range come back wrapped: -10 + 360 = 350, 370 - 360 = 10 and -5 + 360 = 355.
INSTANTIATE_TEST_SUITE_P(Cases, EulerTest,
                         ::testing::Values(EulerCase{{0, 0, 0}, {0, 0, 0}},
                                           EulerCase{{0, -90, 0}, {0, 270, 0}},
                                           EulerCase{{30, 45, 60}, {30, 45, 60}},
                                           EulerCase{{-10, 370, -5}, {350, 10, 355}},
                                           EulerCase{{55, 25, 0}, {55, 25, 0}}));

TEST(TransformTest, LookAtTurnsForwardOntoTheTarget) {
  test::TestWorld world;
  Transform* t = GameObject::Create("t")->transform();
  t->setPosition(Vector3(1, 0, 1));
  t->LookAt(Vector3(1, 0, -5));
  // From z = 1 to z = -5 the direction is (0, 0, -6), which has (0, 0, -1) as its unit vector:
  // half a turn about y.
  ExpectNear(t->forward(), Vector3(0, 0, -1));
  ExpectNear(t->eulerAngles(), Vector3(0, 180, 0), 0.05f);
}

}  // namespace
}  // namespace rp

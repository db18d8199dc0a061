#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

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
  ExpectNear(child->position(), Vector3(12, 0, 0));
  ExpectNear(child->forward(), Vector3(1, 0, 0));
  ExpectNear(child->lossyScale(), Vector3(2.0f));
  // Reparenting keeps the world place.
  child->SetParent(nullptr);
  ExpectNear(child->position(), Vector3(12, 0, 0));
  ExpectNear(child->localScale(), Vector3(2.0f));
  EXPECT_EQ(parent->childCount(), 0u);
}

struct EulerCase {
  Vector3 in;
  Vector3 out;
};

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
  ExpectNear(t->forward(), Vector3(0, 0, -1));
  ExpectNear(t->eulerAngles(), Vector3(0, 180, 0), 0.05f);
}

}  // namespace
}  // namespace rp

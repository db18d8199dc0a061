/*
 * Drives rigid bodies through a small test world in fixed physics steps and compares their
 * positions and velocities with values worked out by hand. The fixture's body() builds an object
 * at a point, and step() advances the world by whole fixed steps, so a step count converts
 * directly into simulated time. The tests cover the ballistic arc, the gravity settings, the four
 * force modes, bodies that are bare or kinematic, moves made through the transform, and a body at
 * rest on a box. The expected values assume a fixed step of 0.02 s.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

class RigidbodyTest : public ::testing::Test {
 protected:
  // The collider goes on before the Rigidbody, so the shape and its radius are in place when the
  // body is added. Gravity, mass and rotation are left at their defaults for the test to change.
  Rigidbody* body(const Vector3& at, bool withCollider = true) {
    GameObject* go = GameObject::Create("body");
    go->transform()->setPosition(at);
    if (withCollider) go->AddComponent<SphereCollider>()->radius = 0.25f;
    return go->AddComponent<Rigidbody>();
  }
  // Each frame lasts exactly one fixed step, so count frames give count physics steps: step(50) is
  // one second at 0.02 s.
  void step(int count = 1) { world.frames(count, Time::fixedDeltaTime()); }
  test::TestWorld world;
};

// A ball launched from (0, 10, 0) at (5, 8, 0) m/s follows x = 5t, y = 10 + 8t − g t² / 2. Stepping
// gravity in 0.02 s steps drifts below that curve by at most g·t·Δt/2 (under 0.1 m over a second).
TEST_F(RigidbodyTest, AThrownBallFollowsTheBallisticArc) {
  Rigidbody* ball = body({0, 10, 0});
  ball->setVelocity({5, 8, 0});
  const float g = -Physics::gravity().y;
  float worst = 0.0f;
  // 75 steps of 0.02 s end at t = 1.5, which is the time used in the velocity check after the
  // loop.
  for (int i = 1; i <= 75; ++i) {
    step();
    const float t = static_cast<float>(i) * Time::fixedDeltaTime();
    const Vector3 p = ball->transform()->position();
    EXPECT_NEAR(p.x, 5.0f * t, 1e-3f);
    const float expected = 10.0f + 8.0f * t - 0.5f * g * t * t;
    worst = std::max(worst, std::abs(p.y - expected));
    // The allowed error grows linearly with time: with g = 9.81 it is 0.098 m at t = 1 and 0.147 m
    // at t = 1.5, plus a millimetre for rounding.
    EXPECT_LE(std::abs(p.y - expected), 0.5f * g * t * Time::fixedDeltaTime() + 1e-3f) << "at t = " << t;
  }
  // Some drift has to show up, which tells stepped gravity from a closed formula evaluated at each
  // t.
  EXPECT_GT(worst, 0.0f);
  EXPECT_NEAR(ball->velocity().y, 8.0f - g * 1.5f, 1e-3f);
}

TEST_F(RigidbodyTest, GravityFollowsTheWorldSettingAndCanBeSwitchedOffPerBody) {
  Physics::setGravity({0, -20, 0});
  Rigidbody* falling = body({0, 0, 0});
  Rigidbody* floating = body({5, 0, 0});
  floating->useGravity = false;
  floating->setVelocity({1, 0, 0});
  // Fifty steps make one second, so the falling body reaches −20 m/s and the floating one goes
  // from x = 5 to x = 6 at 1 m/s.
  step(50);
  EXPECT_NEAR(falling->velocity().y, -20.0f, 1e-3f);
  EXPECT_NEAR(floating->transform()->position().x, 6.0f, 1e-3f);
  EXPECT_NEAR(floating->transform()->position().y, 0.0f, 1e-5f);
}

// A push given once acts for one fixed step only.
TEST_F(RigidbodyTest, EachForceModeChangesTheVelocityOnceAtTheNextStep) {
  struct Case {
    ForceMode mode;
    float expected;  // Δv for a push of 10 on a body of 2 kg
  };
  // The four results are 0.1, 0.2, 5 and 10 m/s: Force counts both the 0.02 s step and the 2 kg
  // mass, Acceleration only the step, Impulse only the mass, and VelocityChange neither.
  const Case cases[] = {
      {ForceMode::Force, 10.0f * 0.02f / 2.0f},
      {ForceMode::Acceleration, 10.0f * 0.02f},
      {ForceMode::Impulse, 10.0f / 2.0f},
      {ForceMode::VelocityChange, 10.0f},
  };
  for (const Case& c : cases) {
    Rigidbody* b = body({0, 0, 0});
    b->useGravity = false;
    b->mass = 2.0f;
    step();
    b->AddForce({10, 0, 0}, c.mode);
    EXPECT_EQ(b->velocity().x, 0.0f) << "nothing changes before the step";
    step();
    EXPECT_NEAR(b->velocity().x, c.expected, 1e-5f);
    step(10);
    EXPECT_NEAR(b->velocity().x, c.expected, 1e-5f) << "and it does not keep pushing";
    // Eleven steps, not ten, because the step that applies the push already moves the body at its
    // new speed. For Impulse that is 5 × 11 × 0.02 = 1.1 m.
    EXPECT_NEAR(b->transform()->position().x, c.expected * 11 * 0.02f, 1e-4f);
    // The next case starts at the same origin. After the Force case this body has moved just 0.022
    // m, so if it stayed active the two spheres would overlap and push each other.
    b->gameObject()->SetActive(false);
  }
}

TEST_F(RigidbodyTest, ABodyWithoutAColliderFliesAndAKinematicOneIgnoresForces) {
  Rigidbody* bare = body({0, 0, 0}, false);
  bare->AddForce({0, 0, 500});  // a thrown spear: 500 N on 1 kg for one step
  Rigidbody* kinematic = body({3, 0, 0});
  kinematic->isKinematic = true;
  kinematic->AddForce({0, 0, 500});
  // The first step turns 500 N on 1 kg into 500 × 0.02 = 10 m/s, and all eleven steps move at that
  // speed, giving z = 2.2. Gravity stays on for the bare body, so only z is compared.
  step(11);
  EXPECT_NEAR(bare->velocity().z, 10.0f, 1e-4f);
  EXPECT_NEAR(bare->transform()->position().z, 10.0f * 11 * 0.02f, 1e-3f);
  EXPECT_EQ(kinematic->transform()->position(), Vector3(3, 0, 0));
}

TEST_F(RigidbodyTest, MovingTheObjectByCodeTeleportsTheBodyAndKeepsItsVelocity) {
  Rigidbody* b = body({0, 0, 0});
  b->useGravity = false;
  b->setVelocity({2, 0, 0});
  step(5);
  // The first five steps reach x = 0.2. After the jump to x = 50 a single step adds 2 × 0.02 =
  // 0.04, so the simulation has to go on from the new place with the old speed.
  b->transform()->setPosition({50, 1, 0});
  step();
  EXPECT_NEAR(b->transform()->position().x, 50.04f, 1e-4f);
  EXPECT_NEAR(b->velocity().x, 2.0f, 1e-5f);
}

TEST_F(RigidbodyTest, ABodyRestsOnTheGroundWithItsColliderOffset) {
  GameObject* ground = GameObject::Create("ground");
  ground->transform()->setPosition({0, -1.8f, 0});
  ground->AddComponent<BoxCollider>()->size = {40, 2, 40};  // top at −0.8, the field's height
  GameObject* go = GameObject::Create("ball");
  go->transform()->setPosition({0, 3, 0});
  go->transform()->setLocalScale({2, 2, 2});
  auto* volume = go->AddComponent<SphereCollider>();
  volume->radius = 0.25f;         // 0.5 at this scale
  volume->center = {0, 0.5f, 0};  // 1 above the object's origin at this scale
  // The sphere's centre lies 1 above the object's origin, so any roll would swing the origin
  // around it and spoil the height check.
  go->AddComponent<Rigidbody>()->freezeRotation = true;
  // The origin falls from 3 to about −1.3, which takes a little under a second at 9.81 m/s², so
  // three seconds also leave time to settle.
  world.advance(3.0);
  // At rest the sphere's centre is its radius of 0.5 above the ground, at −0.3, and the origin is
  // 1 below that, at −1.3.
  EXPECT_NEAR(go->transform()->position().y, -0.8f + 0.5f - 1.0f, 0.03f);
  EXPECT_NEAR(go->transform()->position().x, 0.0f, 0.05f);
}

}  // namespace
}  // namespace rp

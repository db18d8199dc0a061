/*
 * Checks which contact callbacks colliders hear, in what order and how often. The fixture builds
 * boxes and balls that carry a ContactLog, which writes a line to a shared journal for each
 * callback. A test places or moves objects, calls step() to run physics and then take() to read
 * and clear the lines since the last read. Expected lists therefore cover order, missing calls and
 * repeats together. A contact normally gives two lines, one from each side, the side created
 * earlier first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

// Components are made by the engine and hold no reference to the fixture, so they reach its log
// through this pointer. It is null outside SetUp and TearDown.
std::vector<std::string>* journal = nullptr;

// Notes every contact its object hears, as "object enter|exit|hit other".
class ContactLog : public Behaviour {
 public:
  void OnTriggerEnter(Collider& other) override { note("enter", other); }
  void OnTriggerExit(Collider& other) override { note("exit", other); }
  // Also keeps the whole collision, so a test can check its point, normal and velocity. A later
  // hit overwrites an earlier one.
  void OnCollisionEnter(const Collision& c) override {
    note("hit", *c.collider);
    lastCollision = c;
  }
  Collision lastCollision;

 private:
  // Lines are dropped while no journal is set, which covers callbacks that arrive while the world
  // is being torn down.
  void note(const char* what, Collider& other) {
    if (journal) journal->push_back(gameObject()->name() + " " + what + " " + other.gameObject()->name());
  }
};

class PhysicsContactsTest : public ::testing::Test {
 protected:
  void SetUp() override { journal = &log; }
  void TearDown() override { journal = nullptr; }

  // Size and trigger flag are set before the first step, so physics first tests the volume in its
  // final form.
  GameObject* box(const std::string& name, const Vector3& at, const Vector3& size, bool trigger) {
    GameObject* go = GameObject::Create(name);
    go->transform()->setPosition(at);
    auto* c = go->AddComponent<BoxCollider>();
    c->size = size;
    c->isTrigger = trigger;
    go->AddComponent<ContactLog>();
    return go;
  }
  GameObject* ball(const std::string& name, const Vector3& at, float radius, bool trigger) {
    GameObject* go = GameObject::Create(name);
    go->transform()->setPosition(at);
    auto* c = go->AddComponent<SphereCollider>();
    c->radius = radius;
    c->isTrigger = trigger;
    go->AddComponent<ContactLog>();
    return go;
  }
  // A frame here lasts one fixed time step, so count frames stand for count physics steps. The
  // contact tests rely on this to say in which step an event is reported.
  void step(int count = 1) { world.frames(count, Time::fixedDeltaTime()); }
  // The swap leaves the log empty, so the next check sees only what happened after this call.
  std::vector<std::string> take() {
    std::vector<std::string> out;
    out.swap(log);
    return out;
  }

  // Declared before the world, so it is destroyed after it. By then TearDown has already cleared
  // the journal pointer.
  std::vector<std::string> log;
  test::TestWorld world;
};

using Lines = std::vector<std::string>;

TEST_F(PhysicsContactsTest, AUnitMovedThroughAReachVolumeEntersOnceAndExitsOnce) {
  box("reach", {0, 0, 0}, {2, 2, 2}, true);
  // The volume ends at x = -1 and the ball reaches x = -2.5, so they start 1.5 apart.
  GameObject* unit = ball("unit", {-3, 0, 0}, 0.5f, false);
  step();
  EXPECT_TRUE(take().empty());

  unit->transform()->setPosition({-1.2f, 0, 0});  // overlaps the volume's face by 0.3
  step();
  EXPECT_EQ(take(), (Lines{"reach enter unit", "unit enter reach"}));
  unit->transform()->setPosition({0.5f, 0, 0});
  step(3);
  EXPECT_TRUE(take().empty()) << "staying inside reports nothing";
  // The ball's near side is now at 1.6 - 0.5 = 1.1, just past the volume's face at x = 1.
  unit->transform()->setPosition({1.6f, 0, 0});
  step();
  EXPECT_EQ(take(), (Lines{"reach exit unit", "unit exit reach"}));
}

TEST_F(PhysicsContactsTest, InOneStepExitsComeBeforeEntersAndEarlierCollidersHearFirst) {
  GameObject* unit = ball("unit", {0, 0, 0}, 0.5f, false);  // created first
  box("left", {0, 0, 0}, {2, 2, 2}, true);
  box("right", {10, 0, 0}, {2, 2, 2}, true);
  step();
  EXPECT_EQ(take(), (Lines{"unit enter left", "left enter unit"}));
  // One jump ends the contact with left and begins the one with right, so both changes fall into
  // the same step.
  unit->transform()->setPosition({10, 0, 0});
  step();
  EXPECT_EQ(take(), (Lines{"unit exit left", "left exit unit", "unit enter right", "right enter unit"}));
}

TEST_F(PhysicsContactsTest, TwoTriggersWithoutRigidBodiesSeeEachOther) {
  box("cloud", {0, 0, 0}, {4, 1, 4}, true);
  ball("volume", {1, 0, 1}, 0.5f, true);
  step();
  EXPECT_EQ(take(), (Lines{"cloud enter volume", "volume enter cloud"}));
}

// Trigger volumes of every kind, turned every way, just touching or just apart.
TEST_F(PhysicsContactsTest, VolumesOfEveryShapeTouchExactlyWhenTheyMeet) {
  // A box 2 wide turned by 45 degrees reaches √2 from its centre instead of 1. Its corner
  // therefore meets the other box's face when the centres are 1 + √2 ≈ 2.41 apart, and two crossed
  // edges meet at 2√2 ≈ 2.83.
  const float r2 = std::sqrt(2.0f);
  struct Volume {
    enum Kind { Box, Sphere, Capsule } kind;
    Vector3 at;
    Vector3 euler{0.0f};
    // Passed on as the capsule's direction: 0 for x, 1 for y, 2 for z.
    int axis = 1;  // capsules
  };
  // Cases come in pairs just on either side of contact. A sphere offset by 0.28 on all three axes
  // from a corner is 0.28·√3 ≈ 0.485 away, under its radius of 0.5, while 0.3 gives 0.52. For the
  // capsule across the edge the gap is (1.34 - 1)·√2 ≈ 0.48 against (1.37 - 1)·√2 ≈ 0.52.
  struct Case {
    const char* what;
    Volume a;
    Volume b;
    bool touching;
  };
  // Boxes are 2 wide, spheres and capsules have radius 0.5; capsules are 4 long.
  const Case cases[] = {
      {"boxes face to face", {Volume::Box, {0, 0, 0}}, {Volume::Box, {1.99f, 0, 0}}, true},
      {"boxes apart", {Volume::Box, {0, 0, 0}}, {Volume::Box, {2.01f, 0, 0}}, false},
      {"a turned box's corner in a face",
       {Volume::Box, {0, 0, 0}},
       {Volume::Box, {1 + r2 - 0.01f, 0, 0}, {0, 45, 0}},
       true},
      {"a turned box's corner short of a face",
       {Volume::Box, {0, 0, 0}},
       {Volume::Box, {1 + r2 + 0.01f, 0, 0}, {0, 45, 0}},
       false},
      {"crossed edges meeting",
       {Volume::Box, {0, 0, 0}, {0, 0, 45}},
       {Volume::Box, {0, 2 * r2 - 0.01f, 0}, {45, 0, 0}},
       true},
      {"crossed edges apart",
       {Volume::Box, {0, 0, 0}, {0, 0, 45}},
       {Volume::Box, {0, 2 * r2 + 0.01f, 0}, {45, 0, 0}},
       false},
      {"a sphere on a box's corner", {Volume::Box, {0, 0, 0}}, {Volume::Sphere, Vector3(1 + 0.28f)}, true},
      {"a sphere off a box's corner", {Volume::Box, {0, 0, 0}}, {Volume::Sphere, Vector3(1 + 0.3f)}, false},
      {"a capsule beside a box", {Volume::Box, {0, 0, 0}}, {Volume::Capsule, {1.49f, 0, 0}}, true},
      {"a capsule clear of a box", {Volume::Box, {0, 0, 0}}, {Volume::Capsule, {1.51f, 0, 0}}, false},
      // Lying across a box's vertical edge: the nearest point is in the middle of the capsule.
      {"a capsule across a box's edge",
       {Volume::Box, {0, 0, 0}},
       {Volume::Capsule, {1.34f, 0, 1.34f}, {0, -45, 0}, 2},
       true},
      {"a capsule past a box's edge",
       {Volume::Box, {0, 0, 0}},
       {Volume::Capsule, {1.37f, 0, 1.37f}, {0, -45, 0}, 2},
       false},
      {"crossed capsules meeting",
       {Volume::Capsule, {0, 0, 0}, {0, 0, 0}, 0},
       {Volume::Capsule, {0, 0.99f, 0}, {0, 0, 0}, 2},
       true},
      {"crossed capsules apart",
       {Volume::Capsule, {0, 0, 0}, {0, 0, 0}, 0},
       {Volume::Capsule, {0, 1.01f, 0}, {0, 0, 0}, 2},
       false},
      {"a sphere on a capsule's cap", {Volume::Capsule, {0, 0, 0}}, {Volume::Sphere, {0, 2.49f, 0}}, true},
      {"a sphere above a capsule's cap",
       {Volume::Capsule, {0, 0, 0}},
       {Volume::Sphere, {0, 2.51f, 0}},
       false},
  };
  // Builds one side of a case. Sphere and capsule keep their default radius, which the distances
  // in the table count on.
  auto make = [](const char* name, const Volume& v) {
    GameObject* go = GameObject::Create(name);
    go->transform()->setPosition(v.at);
    go->transform()->setEulerAngles(v.euler);
    Collider* c = nullptr;
    if (v.kind == Volume::Box) {
      auto* box = go->AddComponent<BoxCollider>();
      box->size = {2, 2, 2};
      c = box;
    } else if (v.kind == Volume::Sphere) {
      c = go->AddComponent<SphereCollider>();
    } else {
      auto* capsule = go->AddComponent<CapsuleCollider>();
      capsule->height = 4.0f;
      capsule->direction = v.axis;
      c = capsule;
    }
    // Two solid colliders without a rigid body would report nothing, so both sides are triggers.
    c->isTrigger = true;
    go->AddComponent<ContactLog>();
    return go;
  };
  for (const Case& c : cases) {
    GameObject* a = make("a", c.a);
    GameObject* b = make("b", c.b);
    step();
    // A touching pair gives one enter from each side, hence two lines.
    EXPECT_EQ(take().size(), c.touching ? 2u : 0u) << c.what;
    // All cases share one world and sit around the origin. A pair left active would meet the next
    // one and add lines to its count; switching it off adds none, since no exit is reported.
    a->SetActive(false);
    b->SetActive(false);
  }
}

TEST_F(PhysicsContactsTest, AUnitsOwnVolumesNeverMeetEachOther) {
  GameObject* warrior = box("warrior", {0, 0, 0}, {3, 2, 3}, true);  // reach
  warrior->AddComponent<CapsuleCollider>();                          // body, same object
  // The blade overlaps both the reach and the body of the warrior, so its silence toward them
  // comes from the parent link and not from distance.
  GameObject* blade = ball("blade", {0.5f, 0, 0}, 0.3f, true);
  blade->transform()->SetParent(warrior->transform());
  ball("enemy", {0.6f, 0, 0}, 0.5f, false);
  step();
  // The solid body and the solid enemy have nothing to report; the two triggers each meet the enemy.
  EXPECT_EQ(take(),
            (Lines{"warrior enter enemy", "enemy enter warrior", "blade enter enemy", "enemy enter blade"}));
  // Thrown away, the blade is a volume of its own: it meets the warrior's reach and body.
  blade->transform()->SetParent(nullptr);
  step();
  // Reach and body belong to the same object and so log the same name, which is why the two pairs
  // read alike. The contacts with the enemy simply continue and add nothing.
  EXPECT_EQ(take(), (Lines{"warrior enter blade", "blade enter warrior", "warrior enter blade",
                           "blade enter warrior"}));
}

TEST_F(PhysicsContactsTest, TwoSolidCollidersWithoutRigidBodiesReportNothing) {
  box("wall", {0, 0, 0}, {2, 2, 2}, false);
  ball("unit", {0.5f, 0, 0}, 0.5f, false);
  // The ball is well inside the wall, so the silence is not for want of overlap.
  step(2);
  EXPECT_TRUE(take().empty());
}

// Disabling drops contacts silently; enabling makes what is inside enter anew (a warrior's reach after
// each blow, a boss's contact volume every 0.9 s).
TEST_F(PhysicsContactsTest, DisablingDropsContactsWithoutExitAndEnablingEntersAnew) {
  GameObject* reach = box("reach", {0, 0, 0}, {3, 2, 3}, true);
  ball("enemy", {0.5f, 0, 0}, 0.5f, false);
  step();
  ASSERT_EQ(take().size(), 2u);

  auto* volume = reach->GetComponent<BoxCollider>();
  volume->setEnabled(false);
  step(3);
  EXPECT_TRUE(take().empty()) << "no exit while disabled";
  volume->setEnabled(true);
  EXPECT_TRUE(take().empty()) << "entering waits for the next step";
  step();
  EXPECT_EQ(take(), (Lines{"reach enter enemy", "enemy enter reach"}));

  // Switching off the whole object behaves like disabling its collider: no exit now, a new enter
  // later.
  reach->SetActive(false);
  step();
  EXPECT_TRUE(take().empty());
  reach->SetActive(true);
  step();
  EXPECT_EQ(take(), (Lines{"reach enter enemy", "enemy enter reach"}));
}

TEST_F(PhysicsContactsTest, ADestroyedUnitLeavesWithoutExit) {
  box("castle", {0, 0, 0}, {3, 3, 3}, true);
  GameObject* enemy = ball("enemy", {1, 0, 0}, 0.5f, false);
  step();
  // Discards the two enter lines, so that whatever follows can only come from the destruction.
  take();
  Destroy(enemy);
  // Several steps are run so that an exit reported late would be caught too.
  step(3);
  EXPECT_TRUE(take().empty());
}

TEST_F(PhysicsContactsTest, DisabledBehavioursStillHearContacts) {
  GameObject* mine = box("mine", {0, 0, 0}, {1, 1, 1}, true);
  // Only the listener is disabled. The collider stays on, so the contact itself still takes place.
  mine->GetComponent<ContactLog>()->setEnabled(false);
  ball("enemy", {0, 0, 0}, 0.5f, false);
  step();
  EXPECT_EQ(take(), (Lines{"mine enter enemy", "enemy enter mine"}));
}

TEST_F(PhysicsContactsTest, ACallbackThatDisablesTheOtherSideStopsItsCall) {
  // The first side switches the second side's volume off: the second side hears nothing.
  class Switcher : public Behaviour {
   public:
    // Runs while the contact is being reported, after the pair was found but before the second
    // side has been told.
    void OnTriggerEnter(Collider& other) override { other.setEnabled(false); }
  };
  GameObject* first = box("first", {0, 0, 0}, {1, 1, 1}, true);
  // box() has already added a ContactLog, so the first side still notes its own enter.
  first->AddComponent<Switcher>();
  ball("second", {0, 0, 0}, 0.5f, false);
  step();
  // Without the check on the other side there would be a second line, "second enter first".
  EXPECT_EQ(take(), (Lines{"first enter second"}));
}

TEST_F(PhysicsContactsTest, IgnoredLayersDoNotTouch) {
  const int enemies = LayerMask::Define("Enemy");
  const int spells = LayerMask::Define("Spell");
  Physics::IgnoreLayerCollision(enemies, spells);
  GameObject* cloud = box("cloud", {0, 0, 0}, {4, 1, 4}, true);
  cloud->setLayer(spells);
  GameObject* enemy = ball("enemy", {0, 0, 0}, 0.5f, false);
  enemy->setLayer(enemies);
  // Stays on the default layer inside the same cloud, which shows that the ignore rule affects one
  // pair of layers and not the cloud as a whole.
  ball("other", {1, 0, 1}, 0.5f, false);
  step();
  EXPECT_EQ(take(), (Lines{"cloud enter other", "other enter cloud"}));

  // Nothing has moved, but the pair may touch again and so counts as a new contact. The other
  // ball's contact is already standing and is not reported a second time.
  Physics::IgnoreLayerCollision(enemies, spells, false);
  step();
  EXPECT_EQ(take(), (Lines{"cloud enter enemy", "enemy enter cloud"}));
}

TEST_F(PhysicsContactsTest, AFallingBallHitsTheGroundOnceAtItsFirstContact) {
  GameObject* ground = box("ground", {0, -1, 0}, {20, 2, 20}, false);  // top at y = 0
  GameObject* ballObject = ball("ball", {0, 3, 0}, 0.5f, false);
  auto* body = ballObject->AddComponent<Rigidbody>();
  // The fall takes about 0.7 s. The rest of the 2 s lets the ball settle, and a second hit in that
  // time would show up as extra lines.
  world.advance(2.0);
  EXPECT_EQ(take(), (Lines{"ground hit ball", "ball hit ground"}));

  const Collision& hit = ballObject->GetComponent<ContactLog>()->lastCollision;
  // Seen from the ball's log, the collision names the other object, the ground.
  EXPECT_EQ(hit.gameObject, ground);
  EXPECT_NEAR(hit.point.y, 0.0f, 0.06f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f) << "the normal points from the ground toward the ball";
  // Falling 2.5 m gives about 7 m/s; the ground looks like it rises toward the ball.
  EXPECT_GT(hit.relativeVelocity.y, 6.0f);
  EXPECT_LT(hit.relativeVelocity.y, 7.6f);
  EXPECT_NEAR(ballObject->transform()->position().y, 0.5f, 0.05f) << "it rests on the ground";
  EXPECT_NEAR(body->velocity().y, 0.0f, 0.05f);
}

// A catapult ball flown along its arc by code: a kinematic body still reports its first contact.
TEST_F(PhysicsContactsTest, ABallMovedByCodeReportsItsFirstContactWithTheGround) {
  box("ground", {0, -1, 0}, {20, 2, 20}, false);
  GameObject* ballObject = ball("ball", {0, 2, 0}, 0.5f, false);
  // A kinematic body is not moved by gravity or pushed out of the ground, so its path is exactly
  // what the loop below sets.
  ballObject->AddComponent<Rigidbody>()->isKinematic = true;
  // Gives physics a starting pose before the movement begins.
  step();
  for (int i = 0; i < 10; ++i) {
    ballObject->transform()->Translate({0, -0.25f, 0});  // 12.5 m/s
    step();
  }
  // The ball's lowest point reaches y = 0 after six moves and goes on down to -1. The later steps
  // overlap as well, but the hit is logged once.
  EXPECT_EQ(take(), (Lines{"ground hit ball", "ball hit ground"}));
  const Collision& hit = ballObject->GetComponent<ContactLog>()->lastCollision;
  // The ball advances 0.25 per step, so the contact may be found up to that far past the surface.
  EXPECT_NEAR(hit.point.y, 0.0f, 0.3f);
  // The test sets no velocity, so this value has to come from the distance moved per step: 0.25 /
  // 0.02 = 12.5.
  EXPECT_NEAR(hit.relativeVelocity.y, 12.5f, 0.01f);
  EXPECT_NEAR(ballObject->transform()->position().y, -0.5f, 1e-5f) << "code keeps moving it";
}

TEST_F(PhysicsContactsTest, NothingHappensWhileTimeIsFrozen) {
  box("reach", {0, 0, 0}, {2, 2, 2}, true);
  GameObject* unit = ball("unit", {0, 0, 0}, 0.5f, false);
  // The rock has a rigid body and nothing beneath it, so it would fall if any step ran.
  GameObject* rock = ball("rock", {5, 5, 0}, 0.5f, false);
  rock->AddComponent<Rigidbody>();
  // With the scale at 0 frames still pass, but no physics time does.
  Time::setTimeScale(0.0f);
  world.frames(30);
  unit->transform()->setPosition({0.2f, 0, 0});
  world.frames(30);
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(rock->transform()->position(), Vector3(5, 5, 0));
  Time::setTimeScale(1.0f);
  step();
  // The two overlapped from the start, yet the enter is reported in the first step after time
  // resumes.
  EXPECT_EQ(take(), (Lines{"reach enter unit", "unit enter reach"}));
}

TEST_F(PhysicsContactsTest, CopiesOfATemplateHaveVolumesOfTheirOwn) {
  GameObject* enemyTemplate = GameObject::CreateTemplate("enemy");
  // The template's volume would lie inside the castle too. The single pair of lines below shows
  // that the template itself takes no part and only its copy does.
  enemyTemplate->AddComponent<CapsuleCollider>()->isTrigger = true;
  enemyTemplate->AddComponent<ContactLog>();
  box("castle", {0, 0, 0}, {2, 4, 2}, true);
  GameObject* a = Instantiate(enemyTemplate, Vector3(0, 0, 0), math::Identity());
  GameObject* b = Instantiate(enemyTemplate, Vector3(20, 0, 0), math::Identity());
  step();
  EXPECT_EQ(take(), (Lines{"castle enter enemy(Clone)", "enemy(Clone) enter castle"}));
  EXPECT_EQ(Physics::OverlapSphere({20, 0, 0}, 0.1f).size(), 1u);
  Destroy(a);
  step();
  // Asserted rather than expected, because the next line reads element 0.
  ASSERT_EQ(Physics::OverlapSphere({20, 0, 0}, 0.1f).size(), 1u);
  EXPECT_EQ(Physics::OverlapSphere({20, 0, 0}, 0.1f)[0]->gameObject(), b);
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 0.1f).size() == 1u) << "only the castle is left there";
}

}  // namespace
}  // namespace rp

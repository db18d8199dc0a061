/*
 * Checks what raycasts, sphere overlaps and sphere casts report about the colliders in a world.
 * The fixture's helpers create a named object with one collider, and the tests compare hits by
 * that name, or by distance, point and normal worked out by hand. Some tests query right after
 * creation; others move or change a volume first and run a frame or SyncTransforms before looking
 * again. The last test uses a sphere cast inside FixedUpdate to stop a fast projectile.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

class PhysicsQueriesTest : public ::testing::Test {
 protected:
  // Returns the collider and not its object, so callers can set its shape at once and reach the
  // object through gameObject().
  template <class C>
  C* make(const std::string& name, const Vector3& at) {
    GameObject* go = GameObject::Create(name);
    go->transform()->setPosition(at);
    return go->AddComponent<C>();
  }
  BoxCollider* box(const std::string& name, const Vector3& at, const Vector3& size, bool trigger = false) {
    auto* c = make<BoxCollider>(name, at);
    c->size = size;
    c->isTrigger = trigger;
    return c;
  }
  SphereCollider* sphere(const std::string& name, const Vector3& at, float radius) {
    auto* c = make<SphereCollider>(name, at);
    c->radius = radius;
    return c;
  }
  // Keeps order and repeats, so comparing the result also checks creation order and objects that
  // are found twice.
  static std::vector<std::string> names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> out;
    for (Collider* c : colliders) out.push_back(c->gameObject()->name());
    return out;
  }

  test::TestWorld world;
};

using Names = std::vector<std::string>;

TEST_F(PhysicsQueriesTest, ARayHitsTheNearestColliderWithItsPointNormalAndDistance) {
  // Created before the nearer box, so returning the first collider made would fail the test.
  box("far", {10, 0, 0}, {1, 1, 1});
  box("near", {5, 0, 0}, {1, 4, 1});
  RaycastHit hit;
  // The direction has length 2, yet the distance below is 4.5 world units, the near face of a box
  // spanning x 4.5 to 5.5. Distance is not counted in multiples of the direction.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {2, 0, 0}, hit));
  EXPECT_EQ(hit.collider->gameObject()->name(), "near");
  EXPECT_EQ(hit.transform, hit.collider->transform());
  EXPECT_NEAR(hit.distance, 4.5f, 1e-5f);
  EXPECT_NEAR(glm::length(hit.point - Vector3(4.5f, 0, 0)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::length(hit.normal - Vector3(-1, 0, 0)), 0.0f, 1e-5f);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 4.4f)) << "too short";
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {-1, 0, 0}, hit));
}

TEST_F(PhysicsQueriesTest, RaysMeetEveryKindOfVolumeWhereItsSurfaceIs) {
  sphere("sphere", {0, 0, 5}, 1.0f);
  auto* capsule = make<CapsuleCollider>("capsule", {0, 0, 10});
  capsule->direction = 0;  // lying along x: radius 0.5, length 2
  auto* turned = box("turned", {0, 0, 15}, {2, 2, 2});
  turned->transform()->setRotation(math::Euler(0, 45, 0));  // an edge faces the ray
  auto* scaled = box("scaled", {0, 0, 20}, {1, 1, 1});
  scaled->transform()->setLocalScale({1, 1, 4});
  // The scale of 4 turns the 0.25 into 1 unit, which puts the centre at z = 21, and the depth of 1
  // into 4, which gives the span 19 to 23.
  scaled->center = {0, 0, 0.25f};  // in local units: 1 world unit further

  struct Case {
    Vector3 origin;
    const char* name;
    float distance;
  };
  // Rays run along +z, and from the second case on the origin lies beyond the volumes before it,
  // so the nearest hit is the one named. The sphere ends at z = 6 and the next ray starts at 6.5,
  // for example.
  const Case cases[] = {
      {{0, 0, 0}, "sphere", 4.0f},
      {{0.3f, 0, 6.5f}, "capsule", 3.0f},            // the side of the x-capsule, at z = 9.5
      {{0, 0, 12.5f}, "turned", 2.5f - 1.4142136f},  // the edge sits √2 in front of the centre
      {{0, 0, 16.5f}, "scaled", 2.5f},               // the box spans z 19 to 23
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(c.origin, {0, 0, 1}, hit)) << c.name;
    EXPECT_EQ(hit.collider->gameObject()->name(), c.name);
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.name;
  }
}

TEST_F(PhysicsQueriesTest, TriggersAreHitUnlessTheQueryIgnoresThem) {
  // Spans x 2 to 4, in front of the body's face at 5.5, so the name of the hit tells whether
  // triggers were counted.
  box("reach", {3, 0, 0}, {2, 2, 2}, true);
  box("body", {6, 0, 0}, {1, 1, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
  EXPECT_EQ(hit.collider->gameObject()->name(), "reach");
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, Physics::kInfinity, Physics::kDefaultRaycastLayers,
                               QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider->gameObject()->name(), "body");
  // Changes the default for queries that do not choose for themselves. The last ray passes Collide
  // explicitly and still hits the trigger.
  Physics::setQueriesHitTriggers(false);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
  EXPECT_EQ(hit.collider->gameObject()->name(), "body");
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, Physics::kInfinity, Physics::kDefaultRaycastLayers,
                               QueryTriggerInteraction::Collide));
  EXPECT_EQ(hit.collider->gameObject()->name(), "reach");
}

TEST_F(PhysicsQueriesTest, ARayStartingInsideAColliderPassesOutOfIt) {
  box("ground", {0, 0, 0}, {10, 1, 10});
  sphere("ball", {3, 0, 0}, 0.5f);
  RaycastHit hit;
  // The origin is at the ground's centre, so counting the ground would give it as the nearest. The
  // ball's surface at x = 2.5 is found instead.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
  EXPECT_EQ(hit.collider->gameObject()->name(), "ball");
}

TEST_F(PhysicsQueriesTest, LayerMasksChooseWhatARayCanSee) {
  const int enemy = LayerMask::Define("Enemy");
  // The first name defined in this test gets layer 8.
  EXPECT_EQ(enemy, 8);
  EXPECT_EQ(LayerMask::Define("Enemy"), enemy) << "defining twice keeps the layer";
  EXPECT_EQ(LayerMask::NameToLayer("Enemy"), enemy);
  EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
  EXPECT_EQ(LayerMask::LayerToName(2), "Ignore Raycast");

  box("wall", {2, 0, 0}, {1, 1, 1});
  box("enemy", {4, 0, 0}, {1, 1, 1})->gameObject()->setLayer(enemy);
  // Stands in front of the wall and the enemy on the ray. The three boxes begin at x 0.75, 1.5 and
  // 3.5, so each mask used below has a different nearest hit.
  box("hidden", {1, 0, 0}, {0.5f, 0.5f, 0.5f})
      ->gameObject()
      ->setLayer(LayerMask::NameToLayer("Ignore Raycast"));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
  EXPECT_EQ(hit.collider->gameObject()->name(), "wall") << "Ignore Raycast is left out by default";
  // The mask holds the Enemy bit alone, so the ray passes through both the hidden box and the
  // wall.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 100.0f, LayerMask::GetMask({"Enemy"})));
  EXPECT_EQ(hit.collider->gameObject()->name(), "enemy");
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 100.0f, Physics::kAllLayers));
  EXPECT_EQ(hit.collider->gameObject()->name(), "hidden");
}

TEST_F(PhysicsQueriesTest, OverlapSphereReturnsEveryColliderInsideInCreationOrder) {
  const int enemy = LayerMask::Define("Enemy");
  auto onEnemy = [enemy](Collider* c) { c->gameObject()->setLayer(enemy); };
  // The surface is exactly at the query radius of 2.0, and such a touch counts as inside.
  onEnemy(sphere("a", {2.5f, 0, 0}, 0.5f));            // surface at 2.0 from the centre
  box("ground", {0, -1, 0}, {40, 1, 40});              // top 0.5 below the centre
  onEnemy(box("corner", {2.0f, 2.0f, 0}, {1, 1, 1}));  // nearest corner √2·1.5 ≈ 2.12 away: outside
  onEnemy(make<CapsuleCollider>("capsule", {0, 0, -2.4f}));  // side at 1.9
  onEnemy(box("trigger", {-1, 0, 0}, {1, 1, 1}, true));
  // Its surface is 3.5 away, beyond the larger radius of 2.2 as well.
  onEnemy(sphere("far", {4, 0, 0}, 0.5f));
  auto* second = sphere("second", {0, 0, 2.5f}, 0.5f);
  second->gameObject()->setLayer(enemy);
  second->gameObject()->AddComponent<BoxCollider>();  // a second volume of the same unit

  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 2.0f)),
            (Names{"a", "ground", "capsule", "trigger", "second", "second"}));
  // The ground was left on the default layer, so it is the one the mask removes.
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 2.0f, 1 << enemy)),
            (Names{"a", "capsule", "trigger", "second", "second"}));
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 2.0f, 1 << enemy, QueryTriggerInteraction::Ignore)),
            (Names{"a", "capsule", "second", "second"}));
  // 2.2 is more than the corner's 2.12. The box appears in second place, where it was created, and
  // not at the end.
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 2.2f, 1 << enemy)),
            (Names{"a", "corner", "capsule", "trigger", "second", "second"}));
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 2.5f}, 0.1f)), (Names{"second", "second"}))
      << "a unit with two volumes is there twice";
}

TEST_F(PhysicsQueriesTest, CollidersMovedByCodeAreFoundWhereTheyAreNow) {
  auto* unit = sphere("unit", {0, 0, 0}, 0.5f);
  // No frame has run since the collider was added, so a query has to see new colliders by itself.
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.1f).size(), 1u);
  unit->transform()->setPosition({10, 0, 0});
  world.frames(1);
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 0.1f).empty());
  EXPECT_EQ(Physics::OverlapSphere({10, 0, 0}, 0.1f).size(), 1u);
  unit->transform()->setPosition({20, 0, 0});
  // Brings the moved transform into the query data without running a frame.
  Physics::SyncTransforms();
  EXPECT_EQ(Physics::OverlapSphere({20, 0, 0}, 0.1f).size(), 1u);
  unit->gameObject()->SetActive(false);
  // A deactivated object disappears from queries at once, with neither a frame nor a sync in
  // between.
  EXPECT_TRUE(Physics::OverlapSphere({20, 0, 0}, 0.1f).empty());
}

// Queries read only what moved or changed since they last looked: a volume moved through its parent,
// resized in place, or given a rigid body up its line must still be seen as it is now.
TEST_F(PhysicsQueriesTest, VolumesMovedThroughTheirParentResizedOrGivenABodyAreSeenAsTheyAreNow) {
  GameObject* holder = GameObject::Create("holder");
  auto* unit = GameObject::Create("unit", holder->transform())->AddComponent<SphereCollider>();
  unit->radius = 0.5f;
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.1f).size(), 1u);
  // The unit's own local position does not change here; only its world position does, through the
  // parent.
  holder->transform()->setPosition({5, 0, 0});
  world.frames(1);
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 0.1f).empty());
  EXPECT_EQ(Physics::OverlapSphere({5, 0, 0}, 0.1f).size(), 1u);
  unit->radius = 2.0f;
  world.frames(1);
  // The volume now reaches x = 7. With the old radius it ended at 5.5, so a probe at 6.8 would
  // miss it.
  EXPECT_EQ(Physics::OverlapSphere({6.8f, 0, 0}, 0.1f).size(), 1u) << "grown in place";
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({5, 10, 0}, {0, -1, 0}, hit, 20.0f));
  EXPECT_EQ(hit.rigidbody, nullptr);
  // Added to the parent, while the collider sits on the child. The hit must name the body found up
  // the hierarchy.
  auto* body = holder->AddComponent<Rigidbody>();
  body->isKinematic = true;
  world.frames(1);
  ASSERT_TRUE(Physics::Raycast({5, 10, 0}, {0, -1, 0}, hit, 20.0f));
  EXPECT_EQ(hit.rigidbody, body) << "the parent's new body carries the volume";
  Object::Destroy(body);
  world.frames(1);
  ASSERT_TRUE(Physics::Raycast({5, 10, 0}, {0, -1, 0}, hit, 20.0f));
  EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST_F(PhysicsQueriesTest, ASphereCastTouchesTheFirstSurfaceItsSphereMeets) {
  box("wall", {10, 0, 0}, {2, 2, 2});  // face at x = 9
  sphere("ball", {5, 4, 0}, 1.0f);     // well above every cast below
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {1, 0, 0}, hit, 20.0f));
  EXPECT_EQ(hit.collider->gameObject()->name(), "wall");
  // Distance is how far the sphere's centre travels: the face at 9 less the radius of 0.5.
  EXPECT_NEAR(hit.distance, 8.5f, 1e-4f);
  EXPECT_NEAR(hit.point.x, 9.0f, 1e-4f);
  EXPECT_NEAR(glm::length(hit.normal - Vector3(-1, 0, 0)), 0.0f, 1e-4f);
  // Past the wall's top edge: the sphere grazes the rounded edge.
  ASSERT_TRUE(Physics::SphereCast({0, 1.3f, 0}, 0.5f, {1, 0, 0}, hit, 20.0f));
  EXPECT_EQ(hit.collider->gameObject()->name(), "wall");
  // The cast runs at y = 1.3, 0.3 above the wall's top, so the sphere touches the edge at (9, 1)
  // and not the flat face.
  EXPECT_NEAR(hit.point.x, 9.0f, 1e-4f);
  EXPECT_NEAR(hit.point.y, 1.0f, 1e-4f);
  EXPECT_NEAR(hit.distance, 9.0f - 0.4f, 1e-3f);  // √(0.5² − 0.3²) = 0.4 short of the edge
  // The centre line is 0.6 above the top, more than the radius of 0.5.
  EXPECT_FALSE(Physics::SphereCast({0, 1.6f, 0}, 0.5f, {1, 0, 0}, hit, 20.0f)) << "clears the wall";
  EXPECT_FALSE(Physics::SphereCast({9.5f, 0, 0}, 0.5f, {1, 0, 0}, hit, 20.0f)) << "starts inside";
}

// A spear flying 100 m/s moves 2 m per step; a unit 0.1 m thick must still stop it.
class Spear : public Behaviour {
 public:
  float radius = 0.05f;
  // Null while the spear is in flight. Once set, it also ends the search in FixedUpdate.
  Collider* hitCollider = nullptr;
  Vector3 hitPoint{0.0f};
  void FixedUpdate() override {
    if (hitCollider != nullptr) return;
    auto* body = GetComponent<Rigidbody>();
    const Vector3 v = body->velocity();
    RaycastHit hit;
    // Sweeps the path that the body is about to cover in this step: 100 m/s for 0.02 s is 2 m. A
    // longer sweep would stop the spear too early, a shorter one would leave gaps between steps.
    if (Physics::SphereCast(transform()->position(), radius, v, hit, glm::length(v) * Time::deltaTime())) {
      hitCollider = hit.collider;
      hitPoint = hit.point;
      // Stops the body before the step can carry it through the unit.
      body->isKinematic = true;
    }
  }
};

TEST_F(PhysicsQueriesTest, AFastSmallProjectileDoesNotPassThroughAThinUnit) {
  // In steps of 2 m the spear goes from x = 12 to 14 and is never inside the unit at the end of a
  // step, so testing positions alone would miss it.
  auto* unit = box("unit", {13.1f, 0, 0}, {0.1f, 2, 2}, true);  // faces at 13.05 and 13.15
  GameObject* spear = GameObject::Create("spear");
  auto* body = spear->AddComponent<Rigidbody>();
  body->useGravity = false;
  body->setVelocity({100, 0, 0});
  auto* flight = spear->AddComponent<Spear>();
  // Twenty steps would carry an unstopped spear 40 m, far beyond the unit.
  world.frames(20, Time::fixedDeltaTime());
  ASSERT_EQ(flight->hitCollider, unit);
  EXPECT_NEAR(flight->hitPoint.x, 13.05f, 1e-4f);
  // The spear has to stay on the near side of the face it hit.
  EXPECT_LT(spear->transform()->position().x, 13.05f);
}

}  // namespace
}  // namespace rp

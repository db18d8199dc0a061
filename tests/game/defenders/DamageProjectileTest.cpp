/*
 * Fires projectiles along +z at units on or beside the path and checks who is hurt, where the
 * flight ends and what remains. launch() copies a template and sets speed and damage on the copy;
 * frames then carry it to the target. Enemies start at 100 health and a launch deals 25 by
 * default, so 75 means exactly one hit. Template settings such as collideOffset must be changed
 * before launch(), since the copy is made there.
 */
#include <gtest/gtest.h>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/defenders/DamageProjectile.h"
#include "tests/game/DefenderFixture.h"

namespace rp {
namespace {

class DamageProjectileTest : public ::testing::Test {
 protected:
  // The templates have to exist before a test reads defenders.spears.
  void SetUp() override {
    battle.build({test::BattleFixture::Level{1, 0, 1}});
    defenders.ensureTemplates();
  }

  // A projectile launched from the origin along +z at `speed` units a second.
  DamageProjectile* launch(GameObject* templ, float speed, int damage = 25) {
    // Starts at height 1, the middle of the warrior's capsule, so a level flight strikes bodies
    // standing on y 0.
    GameObject* p = Instantiate(templ, Vector3(0.0f, 1.0f, 0.0f), math::Identity());
    p->GetComponent<Rigidbody>()->setVelocity(Vector3(0.0f, 0.0f, speed));
    auto* projectile = p->GetComponent<DamageProjectile>();
    projectile->attackDamage = damage;
    return projectile;
  }

  // A warrior's body standing in the way.
  GameObject* warriorBody(const Vector3& at) {
    // Has only the warrior tag and a collider, with no warrior component behind it. The capsule
    // reaches from y 0 to 2, across the flight height.
    GameObject* o = GameObject::Create("WarriorBody");
    o->setTag(WarriorAttack_1::kTag);
    o->transform()->setPosition(at);
    auto* body = o->AddComponent<CapsuleCollider>();
    body->radius = 0.4f;
    body->height = 2.0f;
    body->center = Vector3(0.0f, 1.0f, 0.0f);
    return o;
  }

  test::TestWorld world;
  test::BattleFixture battle{world};
  test::DefenderFixture defenders{battle};
};

// At 20 units a second the blocker at z 3 is met well before the unit at z 6, and half a second
// covers the whole way. The damage is taken as a difference, so enemy and boss may start with
// different health.
TEST_F(DamageProjectileTest, ItHurtsEnemiesAndBossesButAWarriorInTheWayStopsItUnhurt) {
  struct Case {
    bool warriorInTheWay;
    bool boss;
    int damaged;
  };
  const Case cases[] = {{false, false, 25}, {false, true, 25}, {true, false, 0}, {true, true, 0}};
  for (const Case& c : cases) {
    Enemy* enemy = c.boss ? nullptr : defenders.enemy(Vector3(0.0f, 0.0f, 6.0f));
    Boss* boss = c.boss ? defenders.boss(Vector3(0.0f, 0.0f, 6.0f)) : nullptr;
    GameObject* blocker = c.warriorInTheWay ? warriorBody(Vector3(0.0f, 0.0f, 3.0f)) : nullptr;
    const int before = c.boss ? boss->_health : enemy->_health;
    DamageProjectile* p = launch(defenders.spears[0], 20.0f);
    Ref<GameObject> flying = p->gameObject();
    world.advance(0.5);
    EXPECT_FALSE(flying) << "the projectile ends where it hits";
    const int after = c.boss ? boss->_health : enemy->_health;
    EXPECT_EQ(before - after, c.damaged) << "warrior in the way " << c.warriorInTheWay << ", boss " << c.boss;
    for (GameObject* o :
         {enemy ? enemy->gameObject() : nullptr, boss ? boss->gameObject() : nullptr, blocker})
      if (o != nullptr) Destroy(o);
    // Lets the trails, which outlive a hit by a second, disappear before the next case.
    world.advance(1.5);
  }
}

TEST_F(DamageProjectileTest, AFastProjectileDoesNotPassThroughAThinUnit) {
  // 60 units a second covers 1.2 units a step, more than the unit is thick.
  Enemy* enemy = defenders.enemy(Vector3(0.0f, 0.0f, 9.0f));
  // The body now spans z 8.8 to 9.2. Steps of 1.2 from z 0 end at 8.4 and 9.6, so testing only the
  // end positions would miss it; the path between them has to be checked.
  enemy->GetComponent<CapsuleCollider>()->radius = 0.2f;
  launch(defenders.spears[0], 60.0f);
  world.advance(0.4);
  EXPECT_EQ(enemy->_health, 75);
}

TEST_F(DamageProjectileTest, ItEndsAtTheHitPointAndItsTrailsStayBehindForASecond) {
  GameObject* templ = defenders.projectile("Arrow");
  templ->GetComponent<DamageProjectile>()->collideOffset = 0.5f;
  templ->GetComponent<DamageProjectile>()->projectileParticle = defenders.effect("Flight");
  defenders.enemy(Vector3(0.0f, 0.0f, 6.0f));
  DamageProjectile* p = launch(templ, 20.0f);
  world.frames(1);
  ASSERT_TRUE(p->flightEffect());
  EXPECT_EQ(p->flightEffect()->transform()->parent(), p->transform());
  // Refs turn false once the object is destroyed, so they can be tested after the effects are
  // gone, which a raw pointer could not.
  Ref<GameObject> flight = p->flightEffect();
  world.advance(0.4);
  GameObject* trail = nullptr;
  for (ParticleSystem* ps : FindObjectsOfType<ParticleSystem>())
    if (ps->gameObject()->name() == "ArrowTrail") trail = ps->gameObject();
  ASSERT_NE(trail, nullptr);
  Ref<GameObject> kept = trail;
  // Having no parent is what lets the trail survive the removal of the projectile that carried it.
  EXPECT_EQ(trail->transform()->parent(), nullptr);
  // The capsule's surface faces the arrow at z 5.5; the arrow rests half a unit before it.
  EXPECT_NEAR(trail->transform()->position().z, 5.0f, 0.05f);
  ASSERT_TRUE(flight);
  EXPECT_EQ(flight->transform()->parent(), nullptr);
  // The hit came about 0.1 s before the previous check, so this takes the effects past their one
  // second.
  world.advance(1.1);
  EXPECT_FALSE(kept);
  EXPECT_FALSE(flight);
}

TEST_F(DamageProjectileTest, ItFacesAlongItsVelocityAndUsesItsOwnSphereForTheHitRadius) {
  GameObject* templ = defenders.projectile("Ball");
  // The sphere reaches x 1.5, which is 0.4 from the enemy's axis at x 1.9. As a trigger it has
  // size but does not push bodies.
  templ->AddComponent<SphereCollider>()->radius = 1.5f;
  templ->GetComponent<SphereCollider>()->isTrigger = true;
  // Passes 1.2 units beside the unit: the default radius would miss, its own sphere does not.
  Enemy* enemy = defenders.enemy(Vector3(1.9f, 0.0f, 6.0f));
  DamageProjectile* p = launch(templ, 20.0f);
  p->GetComponent<Rigidbody>()->setVelocity(Vector3(0.0f, 0.0f, 20.0f));
  world.frames(3);
  EXPECT_NEAR(glm::length(p->transform()->forward() - Vector3(0.0f, 0.0f, 1.0f)), 0.0f, 1e-4f);
  world.advance(0.4);
  EXPECT_EQ(enemy->_health, 75);

  // The counterpart: a spear without this wide sphere flies the same line past the same spot and
  // must leave the new enemy at full health.
  Enemy* beside = defenders.enemy(Vector3(1.9f, 0.0f, 6.0f));
  DamageProjectile* thin = launch(defenders.spears[0], 20.0f);
  thin->GetComponent<Rigidbody>()->setVelocity(Vector3(0.0f, 0.0f, 20.0f));
  world.advance(0.5);
  EXPECT_EQ(beside->_health, 100);
}

}  // namespace
}  // namespace rp

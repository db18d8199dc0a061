/*
 * Checks a trigger blade, damage dealt by particles, a thrown prop and the animation events that
 * release a spear. Each test starts from a one-level battle, places its units through the defender
 * fixture, and steps the world by frames or seconds so that physics and components run between a
 * move and its check. Damage is read as lost health, counted from 100 for an enemy or warrior and
 * from 1000 for a boss.
 */
#include <gtest/gtest.h>

#include "engine/physics/SphereCollider.h"
#include "game/defenders/Bayonet.h"
#include "game/defenders/ParticleCollisionDamage.h"
#include "game/defenders/ThrowProp.h"
#include "game/upgrades/BoostDamage.h"
#include "tests/game/DefenderFixture.h"

namespace rp {
namespace {

class DefenderPartsTest : public ::testing::Test {
 protected:
  void SetUp() override { battle.build({test::BattleFixture::Level{1, 0, 1}}); }

  // Declaration order matters: the battle is built on the world and the defenders on the battle,
  // and they are torn down in reverse.
  test::TestWorld world;
  test::BattleFixture battle{world};
  test::DefenderFixture defenders{battle};
};

TEST_F(DefenderPartsTest, ABayonetHurtsEnemiesAndBossesThatWalkIntoIt) {
  auto blade = [](const Vector3& at) {
    GameObject* o = GameObject::Create("Bayonet");
    o->transform()->setPosition(at);
    auto* volume = o->AddComponent<SphereCollider>();
    volume->isTrigger = true;
    volume->radius = 0.3f;
    o->AddComponent<Bayonet>();
  };
  blade(Vector3(0.0f));
  blade(Vector3(20.0f, 0.0f, 0.0f));  // a warrior kept away from the attackers
  // The units spend two frames away from both blades, so the later moves are what bring them into
  // contact.
  Enemy* enemy = defenders.enemy(Vector3(0.0f, 0.0f, 10.0f));
  Boss* boss = defenders.boss(Vector3(5.0f, 0.0f, 10.0f));
  WarriorAttack_1* warrior = defenders.warrior(0, Vector3(-5.0f, 0.0f, 10.0f));
  warrior->CheckStats(100, 0, 1.0f, 1);
  world.frames(2);
  enemy->transform()->setPosition(Vector3(0.0f, -0.8f, 0.0f));
  boss->transform()->setPosition(Vector3(0.0f, -0.8f, 0.0f));
  warrior->transform()->setPosition(Vector3(20.0f, -0.8f, 0.0f));
  world.frames(3);
  // Three frames in contact cost one sum of the two constants, so a blade must not strike again on
  // each frame of the same touch.
  const int bonus = BoostDamage::damage + Bayonet::kDamage;
  EXPECT_EQ(enemy->_health, 100 - bonus);
  EXPECT_EQ(boss->_health, 1000 - bonus);
  EXPECT_EQ(warrior->_health, 100.0f);
}

TEST_F(DefenderPartsTest, ParticlesHurtEnemiesAndBossesAndABombersAlsoHurtWarriors) {
  struct Case {
    const char* target;
    bool bomber;
    int damage;
  };
  // Enemies and bosses lose one more than the 10 set on the component. A warrior loses exactly 10,
  // and nothing unless the particles belong to a bomber.
  const Case cases[] = {
      {"enemy", false, 11}, {"boss", false, 11}, {"warrior", false, 0}, {"warrior", true, 10}};
  for (const Case& c : cases) {
    const Vector3 at(0.0f, -1.0f, 4.0f);
    Enemy* enemy = nullptr;
    Boss* boss = nullptr;
    WarriorAttack_1* warrior = nullptr;
    GameObject* target = nullptr;
    // The names are wrapped in a string because comparing two character pointers would compare
    // addresses, not text.
    if (std::string(c.target) == "enemy") {
      enemy = defenders.enemy(at);
      target = enemy->gameObject();
    } else if (std::string(c.target) == "boss") {
      boss = defenders.boss(at);
      target = boss->gameObject();
    } else {
      warrior = defenders.warrior(0, at);
      warrior->CheckStats(100, 0, 1.0f, 1);
      target = warrior->gameObject();
    }
    GameObject* o = GameObject::Create("Blast");
    o->SetActive(false);  // set up before it wakes, so that it does not play on its own
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->main.playOnAwake = false;
    ps->main.startSpeed = 12.0f;
    ps->main.startLifetime = 2.0f;
    ps->main.startSize = 0.2f;
    ps->shape.type = ParticleSystem::ShapeType::Point;
    ps->collision.enabled = true;
    // The single particle dies at its first hit, so it cannot deal its damage twice.
    ps->collision.killOnCollision = true;
    ps->collision.collidesWithTriggers = true;  // units carry trigger volumes only
    auto* damage = o->AddComponent<ParticleCollisionDamage>();
    damage->damage = 10;
    damage->isBomber = c.bomber;
    o->SetActive(true);
    world.frames(1);
    ps->Emit(1);
    // At 12 units a second the particle needs about 0.33 s for the 4 units to the target, so 0.6 s
    // leaves room for the hit.
    world.advance(0.6);
    // Just one of the three pointers is set in a case, and it also decides which full health the
    // loss is counted from.
    const int lost = enemy  ? 100 - enemy->_health
                     : boss ? 1000 - boss->_health
                            : static_cast<int>(100.0f - warrior->_health);
    EXPECT_EQ(lost, c.damage) << c.target << (c.bomber ? " (bomber)" : "");
    // Each case uses the same spot, so the old emitter and target must be gone before the next
    // pair is made.
    Destroy(o);
    Destroy(target);
    world.frames(2);
  }
}

TEST_F(DefenderPartsTest, AThrownPropFliesAnArcAndComesBackToTheHand) {
  WarriorAttack_1* w = defenders.warrior(1, Vector3(0.0f));
  // Switched off here so that the final check proves that recovering the prop switches it on.
  w->_boxCollider->setEnabled(false);
  GameObject* hand = w->spawnPosition->gameObject();
  GameObject* prop = GameObject::Create("Tomahawk", hand->transform());
  // An offset other than zero shows that the prop returns to its own place in the hand, not merely
  // to the hand's origin.
  prop->transform()->setLocalPosition(Vector3(0.1f, 0.2f, 0.0f));
  GameObject* target = GameObject::Create("Aim");
  target->transform()->setPosition(Vector3(8.3f, 0.4f, 5.0f));
  auto* thrower = w->_warriorsUpgrades->AddComponent<ThrowProp>();
  thrower->hand = hand->transform();
  thrower->prop = prop->transform();
  thrower->targetPos = target->transform();
  world.frames(1);
  const Vector3 start = prop->transform()->position();

  thrower->OnAnimationEvent("ThrowSpear");
  EXPECT_FALSE(thrower->launched()) << "no throw unless it is set to fire";
  thrower->isFire = true;
  thrower->OnAnimationEvent("ThrowSpear");
  ASSERT_TRUE(thrower->launched());
  EXPECT_EQ(prop->transform()->parent(), nullptr);
  // The hand turned toward the target before letting go; the flight keeps the depth it let go at.
  const float depth = prop->transform()->position().z;
  // Halfway the prop is the arc's height above the straight line.
  const float half = 0.5f * (start.x + 8.3f);
  // If no sample falls near halfway, this value stays and the height check fails.
  float highest = -1e9f;
  // The clock limit ends the loop even if the prop never comes back.
  while (thrower->launched() && world.engine().clock().time < 5.0) {
    world.frames(1);
    // Once recovered, the prop is in the hand again and its position no longer belongs to the
    // flight.
    if (!thrower->launched()) break;
    const Vector3 p = prop->transform()->position();
    EXPECT_FLOAT_EQ(p.z, depth);
    // Keeps the last sample within 0.11 of halfway, not a maximum over the whole flight.
    if (std::abs(p.x - half) < 0.11f) highest = p.y;
  }
  EXPECT_NEAR(highest, 0.5f * (start.y + 0.4f) + 1.0f, 0.05f);
  EXPECT_FLOAT_EQ(ThrowProp::ArcHeightAt(half, start, target->transform()->position(), 2.0f),
                  0.5f * (start.y + 0.4f) + 2.0f);
  // Recovered: back in the hand where it was, and the warrior's reach is on again.
  EXPECT_EQ(prop->transform()->parent(), hand->transform());
  EXPECT_EQ(prop->transform()->localPosition(), Vector3(0.1f, 0.2f, 0.0f));
  EXPECT_FALSE(thrower->isFire);
  EXPECT_TRUE(w->_boxCollider->enabled());
}

TEST_F(DefenderPartsTest, TheThrowersEventsShowTheSpearThenReleaseIt) {
  WarriorAttack_1* w = defenders.warrior(1, Vector3(0.0f));
  w->CheckStats(100, 9, 5.0f, 1);
  w->_target = defenders.enemy(Vector3(0.0f, 0.0f, 4.0f));
  auto* events = w->_warriorsUpgrades->GetComponent<SpearDisable>();
  // Hidden first, so that the show event has something to change.
  w->spearOBJ->SetActive(false);
  events->OnAnimationEvent("showSpear");
  EXPECT_TRUE(w->spearOBJ->activeSelf());
  events->OnAnimationEvent("hideSpear");
  EXPECT_FALSE(w->spearOBJ->activeSelf());
  // The hide event is also the release: it puts one spear in the air carrying the warrior's attack
  // of 9 and its target. The assertion guards the indexing below.
  ASSERT_EQ(defenders.flying().size(), 1u);
  EXPECT_EQ(defenders.flying()[0]->attackDamage, 9);
  EXPECT_EQ(defenders.flying()[0]->_target.get(), w->_target->gameObject());
}

}  // namespace
}  // namespace rp

/*
 * Runs enemies through real navigation and physics contacts, where the neighbouring enemy tests
 * mostly place them by hand. SetUp builds a battle, lays the ground, bakes the navigation mesh and
 * moves the castle point to the far end. Each test then drops a walker on the +x side and advances
 * time until it meets a warrior, a poison cloud or nothing at all.
 */
#include <gtest/gtest.h>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshGround.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/defenders/WarriorAttack_1.h"
#include "game/spells/PoisonWrapper.h"
#include "tests/game/BattleFixture.h"

namespace rp {
namespace {

// A strip of walkable ground along x, enemies walking from +x to a target at −x.
class EnemyContactTest : public ::testing::Test {
 protected:
  void SetUp() override {
    battle.build({test::BattleFixture::Level{1, 0, 1}});
    GameObject* ground = GameObject::Create("Ground");
    // The slab is 0.5 thick and centred at -0.25, so its top lies at y = 0, the height at which
    // units are placed. It spans x from -30 to 30, which holds both the start points and the
    // target at -25.
    ground->transform()->setPosition(Vector3(0.0f, -0.25f, 0.0f));
    ground->AddComponent<BoxCollider>()->size = Vector3(60.0f, 0.5f, 10.0f);
    ground->AddComponent<NavMeshGround>();
    // The mesh has to be built after the ground exists and before a walker's agent needs it. The
    // fatal assertion ends SetUp if there is nothing to walk on.
    ASSERT_TRUE(NavMesh::Build());
    battle.director().Target->setPosition(Vector3(-25.0f, 0.0f, 0.0f));
  }

  // Builds a fresh template with its own stats record for each call and returns a live copy, so
  // tests can vary attack, timer and health without affecting one another.
  Enemy* walker(const Vector3& at, int attack = 10, float timer = 1.0f, int health = 100) {
    auto stats = std::make_shared<EnemyWarrior>();
    stats->health = health;
    stats->attack = attack;
    stats->attackTimer = timer;
    GameObject* t = GameObject::CreateTemplate("Enemy");
    t->setTag(Enemy::kTag);
    t->AddComponent<NavMeshAgent>();
    auto* body = t->AddComponent<CapsuleCollider>();
    body->isTrigger = true;
    body->center = Vector3(0.0f, 1.0f, 0.0f);
    auto* e = t->AddComponent<Enemy>();
    e->_enemyWarrior = stats;
    e->Target = battle.director().Target;
    e->_questManager = &battle.director();
    return Instantiate(e, at, math::Identity());
  }

  // A warrior with its tag and its reach on the same object. The reach box covers one unit on each
  // side of it along x, so a walker makes contact before arriving at its position.
  WarriorAttack_1* warrior(const Vector3& at) {
    GameObject* o = GameObject::Create("Warrior");
    o->setTag(WarriorAttack_1::kTag);
    o->transform()->setPosition(at);
    auto* reach = o->AddComponent<BoxCollider>();
    reach->isTrigger = true;
    reach->size = Vector3(2.0f, 2.0f, 2.0f);
    reach->center = Vector3(0.0f, 1.0f, 0.0f);
    return o->AddComponent<WarriorAttack_1>();
  }

  test::TestWorld world;
  test::BattleFixture battle{world};
};

TEST_F(EnemyContactTest, AnEnemyWalksToTheCastlePoint) {
  Enemy* e = walker(Vector3(20.0f, 0.0f, 0.0f));
  world.advance(2.0);
  const float x = e->transform()->position().x;
  // At 4.5 units a second, two seconds cover at most 9 units, hence the lower bound of 10.9. The
  // upper bound of 14 leaves room for the agent's start.
  EXPECT_LT(x, 20.0f - 6.0f);  // 4.5 units a second, after the start
  EXPECT_GT(x, 20.0f - 9.1f);
}

TEST_F(EnemyContactTest, AnEnemyMeetingAWarriorStopsAndStrikesItUntilItFalls) {
  WarriorAttack_1* w = warrior(Vector3(0.0f));
  // Three blows of 10 bring it down. At 0.8 seconds apart they fit well within the 4.5 seconds
  // advanced below, while the first 1.5 seconds are enough for at least one.
  w->_health = 30.0f;
  Enemy* e = walker(Vector3(12.0f, 0.0f, 0.0f), 10, 0.8f);
  while (!e->AttackTarget && world.engine().clock().time < 10.0) world.frames(1);
  ASSERT_EQ(e->AttackTarget.get(), w);
  world.advance(1.5);
  EXPECT_TRUE(e->_isAttack);
  const float stoodAt = e->transform()->position().x;
  EXPECT_GT(stoodAt, 0.0f);  // it stops in front of the warrior, not on it
  EXPECT_LT(w->_health, 30.0f);
  world.advance(3.0);
  EXPECT_TRUE(w->isdead);
  EXPECT_FALSE(e->AttackTarget);
  // With its warrior dead it walks on to the castle.
  world.advance(2.0);
  // Measured from where it stood during the fight, so passing requires the enemy to have resumed
  // walking and not merely to have dropped its target.
  EXPECT_LT(e->transform()->position().x, stoodAt - 3.0f);
}

// The bomber dies inside its own contact call and switches its volume off there.
TEST_F(EnemyContactTest, ABomberExplodesOnTheFirstWarriorItMeets) {
  warrior(Vector3(0.0f));
  Enemy* e = walker(Vector3(12.0f, 0.0f, 0.0f));
  // Set on the live copy before its first frame runs, so it is a bomber from the first step it
  // takes.
  e->isBomber = true;
  while (!e->isdead && world.engine().clock().time < 10.0) world.frames(1);
  EXPECT_TRUE(e->isdead);
  // It must go off at the warrior and not somewhere beyond it; the director then counts it exactly
  // once.
  EXPECT_GT(e->transform()->position().x, -1.0f);
  EXPECT_EQ(battle.director().countEnemyUnit, 1);
}

TEST_F(EnemyContactTest, APoisonCloudTicksWhileTheEnemyIsInside) {
  GameObject* cloud = GameObject::Create("Poison");
  cloud->transform()->setPosition(Vector3(5.0f, 0.0f, 0.0f));
  auto* volume = cloud->AddComponent<BoxCollider>();
  volume->isTrigger = true;
  // Centred on x = 5, the cloud covers x from 3 to 7 and the full width of the ground, so the
  // walker cannot go round it.
  volume->size = Vector3(4.0f, 3.0f, 10.0f);
  cloud->AddComponent<PoisonWrapper>();
  // The 1000 health lets the enemy survive the ticks and walk out again, which the check on the
  // cleared flag needs.
  Ref<Enemy> e = walker(Vector3(12.0f, 0.0f, 0.0f), 10, 1.0f, 1000);
  const int start = e->_health;
  bool poisoned = false;
  // Ends once the enemy is well past the cloud, with 600 frames as a limit should it get stuck.
  // The flag is collected along the way because it is cleared again before the loop ends.
  for (int i = 0; i < 600 && e->transform()->position().x > -2.0f; ++i) {
    world.frames(1);
    poisoned = poisoned || e->isPoison;
  }
  EXPECT_TRUE(poisoned);
  EXPECT_FALSE(e->isPoison);  // it walked out
  EXPECT_LT(e->_health, start);
}

}  // namespace
}  // namespace rp

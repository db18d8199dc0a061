/*
 * Puts the objects that spells leave on the field next to enemies and bosses and checks the damage
 * they deal and how long they last. The helpers build these objects by hand with trigger
 * colliders; world.frames then lets overlaps be noticed, and world.advance runs game time past a
 * tick or a lifetime. Objects that are expected to disappear are held through Ref, which turns
 * false once its object is destroyed, where a raw pointer would dangle. Lifetimes are checked from
 * both sides, a fraction of a second before and after the limit.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/spells/BombParticle.h"
#include "game/spells/BombWrapper.h"
#include "game/spells/FiremanCombat.h"
#include "game/spells/Mine.h"
#include "game/spells/MineController.h"
#include "game/spells/PoisonWrapper.h"
#include "game/spells/SpellTranslate.h"
#include "game/spells/StunDetected.h"
#include "game/upgrades/BoostDamage.h"
#include "tests/game/BattleFixture.h"
#include "tests/game/SpellFixture.h"

namespace rp {
namespace {

class SpellEffectsTest : public ::testing::Test {
 protected:
  void SetUp() override { battle.build({test::BattleFixture::Level{1, 0, 1}}); }

  // The default health outlasts the blast and fire hits, so a loss can be read as a plain
  // difference, as in 10000 - 151 = 9849.
  static Enemy* enemyAt(const Vector3& at, int health = 10000) {
    return test::StandingEnemy(at, health, 0.5f, 2.0f);
  }
  Boss* bossAt(const Vector3& at) {
    Boss* t = battle.bossTemplate();
    // The collider goes onto the template before the copy is made, so the boss arrives with it.
    // Height 2 around centre 1 puts the box on the ground, y 0 to 2.
    auto* box = t->gameObject()->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = Vector3(1.0f, 2.0f, 1.0f);
    box->center = Vector3(0.0f, 1.0f, 0.0f);
    return Instantiate(t, at, math::Identity());
  }
  // A plain box that is no unit.
  static GameObject* crateAt(const Vector3& at) {
    GameObject* crate = GameObject::Create("Crate");
    crate->transform()->setPosition(at);
    auto* box = crate->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = Vector3(1.0f);
    return crate;
  }
  static Mine* mineAt(const Vector3& at) {
    GameObject* mine = GameObject::Create("Mine");
    mine->transform()->setPosition(at);
    auto* trigger = mine->AddComponent<SphereCollider>();
    trigger->isTrigger = true;
    trigger->radius = 1.0f;
    return mine->AddComponent<Mine>();
  }
  // A stun beam whose volume covers x 0…4 around z 0.
  static StunDetected* beam() {
    GameObject* pylon = GameObject::Create("Pylon");
    auto* zone = pylon->AddComponent<BoxCollider>();
    zone->isTrigger = true;
    zone->size = Vector3(4.0f, 4.0f, 4.0f);
    zone->center = Vector3(2.0f, 2.0f, 0.0f);
    GameObject* ray = GameObject::Create("Beam", pylon->transform());
    ray->AddComponent<ParticleSystem>()->main.playOnAwake = false;
    auto* stun = pylon->AddComponent<StunDetected>();
    stun->particleMissile = ray->transform();
    return stun;
  }

  test::TestWorld world;
  test::BattleFixture battle{world};
};

TEST_F(SpellEffectsTest, AMineTouchedFirstByANonUnitStaysArmedAndGoesOffUnderTheFirstEnemy) {
  Ref<Mine> mine = mineAt(Vector3(20.0f, 0.0f, 0.0f));
  crateAt(Vector3(20.0f, 0.0f, 0.0f));
  world.frames(5);
  ASSERT_TRUE(mine);
  Ref<Enemy> first = enemyAt(Vector3(20.0f, 0.0f, 0.0f));
  Ref<Enemy> second = enemyAt(Vector3(20.0f, 0.0f, 0.5f));
  world.frames(5);
  EXPECT_FALSE(mine);
  // Both enemies stand inside the mine's radius of 1, at distances 0 and 0.5, and the test leaves
  // open which one is touched first. Each comparison adds 0 or 1, so the sum counts the victims.
  const int hit = (first->_health < 10000) + (second->_health < 10000);
  EXPECT_EQ(hit, 1) << "one enemy takes the mine";
  EXPECT_EQ(first->_health + second->_health, 20000 - Mine::kDamage);
}

TEST_F(SpellEffectsTest, AStunBeamHoldsAndBurnsItsEnemyThenLocksTheNextOneAfterItDies) {
  StunDetected* stun = beam();
  world.frames(1);
  Ref<Enemy> first = enemyAt(Vector3(2.0f, 0.0f, 0.0f), 1000);
  world.frames(3);
  ASSERT_TRUE(stun->_isActive);
  EXPECT_EQ(stun->_triggerEnemy.get(), first.get());
  EXPECT_TRUE(first->isStun);
  const int afterFirstTick = first->_health;
  // How many ticks fell into the three frames is left open. Taking whole ticks off 1000 doesn't
  // change the remainder, so equal remainders mean that only whole ticks were lost.
  EXPECT_EQ(afterFirstTick % StunDetected::kEnemyDamage, 1000 % StunDetected::kEnemyDamage);
  world.advance(1.0);
  // Ticks come 0.2 s apart, so one second holds five; the margin of one tick covers a window that
  // catches four or six.
  EXPECT_NEAR(afterFirstTick - first->_health, 5 * StunDetected::kEnemyDamage, StunDetected::kEnemyDamage);
  // A second enemy walks in while the beam is locked: nothing changes.
  Ref<Enemy> second = enemyAt(Vector3(3.0f, 0.0f, 0.0f), 1000);
  world.frames(3);
  EXPECT_EQ(second->_health, 1000);
  first->TakeDamage(first->_health, 0);
  world.frames(1);
  EXPECT_FALSE(stun->_isActive);
  // Its volume is on again: what stands inside enters anew, and the next tick is due within 0.2 s.
  world.advance(0.3);
  EXPECT_TRUE(stun->_isActive);
  EXPECT_EQ(stun->_triggerEnemy.get(), second.get());
  EXPECT_LT(second->_health, 1000);
}

TEST_F(SpellEffectsTest, AStunBeamBurnsABossFiveAtATick) {
  StunDetected* stun = beam();
  world.frames(1);
  Boss* boss = bossAt(Vector3(2.0f, 0.0f, 0.0f));
  world.frames(3);
  ASSERT_EQ(stun->_triggerBoss.get(), boss);
  const int start = boss->_health;
  world.advance(1.0);
  EXPECT_NEAR(start - boss->_health, 5 * StunDetected::kBossDamage, StunDetected::kBossDamage);
}

// With the research bonus at its start value 1.
TEST_F(SpellEffectsTest, TheBlastDeals151AndAFireParticle2ToEnemiesAndBosses) {
  // The bonus is static and outlives a test's world, so it is set here instead of being taken as
  // found.
  BoostDamage::damage = 1;
  Enemy* enemy = enemyAt(Vector3(10.0f, 0.0f, 0.0f));
  Boss* boss = bossAt(Vector3(10.0f, 0.0f, 3.0f));
  world.frames(1);
  const int enemyStart = enemy->_health;
  const int bossStart = boss->_health;

  GameObject* blast = GameObject::Create("Blast");
  // Midway between the two, 1.5 from each and well within the radius of 4.
  blast->transform()->setPosition(Vector3(10.0f, 0.0f, 1.5f));
  auto* trigger = blast->AddComponent<SphereCollider>();
  trigger->isTrigger = true;
  trigger->radius = 4.0f;
  blast->AddComponent<BombParticle>();
  world.frames(5);
  EXPECT_EQ(enemyStart - enemy->_health, 151);
  EXPECT_EQ(bossStart - boss->_health, 151);

  auto* fire = GameObject::Create("Fire")->AddComponent<FiremanCombat>();
  // The callback is called directly, without real particles. The losses still count from the same
  // start: 151 + 2 = 153.
  fire->OnParticleCollision(*enemy->gameObject());
  fire->OnParticleCollision(*boss->gameObject());
  EXPECT_EQ(enemyStart - enemy->_health, 153);
  EXPECT_EQ(bossStart - boss->_health, 153);
}

class BomberTest : public SpellEffectsTest {
 protected:
  // A bomber whose blast waits switched off under it.
  BombWrapper* bomber() {
    GameObject* root = GameObject::CreateTemplate("Bomber");
    auto* b = root->AddComponent<BombWrapper>();
    GameObject* blast = GameObject::Create("Blast", root->transform());
    blast->SetActive(false);
    auto* ps = blast->AddComponent<ParticleSystem>();
    ps->main.playOnAwake = false;
    b->boolParticle = ps;
    return Instantiate(b, Vector3(5.0f, 0.0f, 0.0f), math::Identity());
  }
};

TEST_F(BomberTest, ATappedBomberGoesOffOnceAndItsBlastOutlivesItBySixSeconds) {
  Ref<BombWrapper> b = bomber();
  // Taken while the bomber lives: once it is destroyed, its boolParticle can no longer be read.
  Ref<ParticleSystem> blast = b->boolParticle;
  world.frames(1);
  world.advance(3.0);
  b->OnMouseDown();
  world.frames(1);
  EXPECT_FALSE(b);
  ASSERT_TRUE(blast);
  EXPECT_TRUE(blast->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(blast->transform()->position().y, BombWrapper::kBlastHeight);
  // The checks fall 5.8 s and then 6.2 s after the tap. The last wait brings the total to 19.2 s,
  // past the 15 s at which the fuse would have run out.
  world.advance(5.8);
  EXPECT_TRUE(blast);
  world.advance(0.4);
  EXPECT_FALSE(blast);
  // The fuse went with the bomber: nothing more happens at 15 s.
  world.advance(10.0);
}

TEST_F(BomberTest, AnUntouchedBomberGoesOffAfterFifteenSeconds) {
  Ref<BombWrapper> b = bomber();
  world.frames(1);
  world.advance(14.8);
  EXPECT_TRUE(b);
  world.advance(0.4);
  EXPECT_FALSE(b);
}

TEST_F(SpellEffectsTest, TheMoverStopsOnItsPointAndRemovesWhatPassesTheFarEnd) {
  GameObject* point = GameObject::Create("Point");
  point->transform()->setPosition(Vector3(10.0f, 0.0f, 0.0f));
  GameObject* walker = GameObject::Create("Walker");
  auto* mover = walker->AddComponent<SpellTranslate>();
  mover->point = point->transform();
  mover->_speed = 4.0f;
  // At speed 4 the walker covers 4 in the first second. Three more would carry it to 16, but it
  // has to stand at 10.
  world.advance(1.0);
  EXPECT_NEAR(walker->transform()->position().x, 4.0f, 0.1f);
  world.advance(3.0);
  EXPECT_FLOAT_EQ(walker->transform()->position().x, 10.0f);
  Ref<GameObject> gone = walker;
  point->transform()->setPosition(Vector3(60.0f, 0.0f, 0.0f));
  // From 10, 8 s at speed 4 lead to 42, well short of the point at 60, so the walker must have
  // been removed on the way and not on arrival.
  world.advance(8.0);
  EXPECT_FALSE(gone);
}

TEST_F(SpellEffectsTest, APoisonCloudIsGoneFortySecondsAfterItIsPlaced) {
  Ref<GameObject> cloud = GameObject::Create("Cloud");
  cloud->AddComponent<PoisonWrapper>();
  world.advance(39.8);
  EXPECT_TRUE(cloud);
  world.advance(0.4);
  EXPECT_FALSE(cloud);
}

// Let go at the field's edge, the handle drops its template there, hides, shows the catapult's marker
// again and frees both handles' spells.
TEST_F(SpellEffectsTest, AReleasedHandleDropsItsTemplateWhereItIs) {
  test::SpellFixture spells{world};
  spells.book->UseMine();
  // Both handles are out, though only the mine's is let go below, to show that one release clears
  // both flags.
  spells.book->UsePoison();
  ASSERT_FALSE(spells.marker->gameObject()->activeSelf());
  GameObject* dropped = GameObject::CreateTemplate("Cloud");
  dropped->AddComponent<PoisonWrapper>();
  auto* handle = spells.book->mineActivator->AddComponent<MineController>();
  handle->Mine = dropped;
  handle->_spellsWrapper = spells.book;
  world.frames(1);
  // Already at kHeight, so the exact comparison at the end covers all three coordinates.
  const Vector3 edge(-15.0f, MineController::kHeight, 35.0f);
  handle->transform()->setPosition(edge);
  handle->OnMouseUp();
  world.frames(1);
  EXPECT_FALSE(spells.book->mineActivator->activeSelf());
  EXPECT_TRUE(spells.marker->gameObject()->activeSelf());
  EXPECT_FALSE(spells.book->isActiveMine);
  EXPECT_FALSE(spells.book->isActivePoison);
  const std::vector<PoisonWrapper*> clouds = FindObjectsOfType<PoisonWrapper>();
  ASSERT_EQ(clouds.size(), 1u);
  EXPECT_EQ(clouds[0]->transform()->position(), edge);
}

}  // namespace
}  // namespace rp

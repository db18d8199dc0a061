/*
 * Checks the rules of enemies and bosses: starting health, pay, attack timing, poison, death
 * effects and removal, and also the stepwise mover. Most tests spawn a unit through BattleFixture,
 * assign its target directly and advance simulated time to just before and just after a deadline.
 * Results are read from the unit, the director's kill count or the stored preferences. Those
 * preferences are shared state, so tests that check gold or level write them before the action
 * they measure.
 */
#include <gtest/gtest.h>

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "game/battle/Destroyer.h"
#include "game/battle/PathFinderAI.h"
#include "game/defenders/WarriorAttack_1.h"
#include "game/upgrades/BoostDamage.h"
#include "tests/game/BattleFixture.h"

namespace rp {
namespace {

class EnemyTest : public ::testing::Test {
 protected:
  void SetUp() override { battle.build({test::BattleFixture::Level{1, 0, 1}}); }

  // This warrior has no collider, so it cannot cause a contact. Tests make it a target by
  // assigning AttackTarget, or add a volume themselves.
  WarriorAttack_1* warrior(const Vector3& at, float health = 100.0f) {
    GameObject* o = GameObject::Create("Warrior");
    o->setTag(WarriorAttack_1::kTag);
    o->transform()->setPosition(at);
    auto* w = o->AddComponent<WarriorAttack_1>();
    w->_health = health;
    return w;
  }

  test::TestWorld world;
  test::BattleFixture battle{world};
};

// Health is the record's value times (1 + coef), and a bomber's is scaled further by level: the
// cases expect x1 at level 1, x2 at level 3 and x3 at level 5. For the last case 80 x 1.5 = 120,
// doubled to 240. An ordinary enemy at level 9 stays at 110.
TEST_F(EnemyTest, HealthComesFromTheRecordTheTemplateBonusAndTheBomberRule) {
  struct Case {
    int base;
    float coef;
    bool bomber;
    int level;
    int health;
  };
  const Case cases[] = {
      {100, 0.25f, false, 0, 125}, {100, 0.0f, true, 5, 300}, {100, 0.0f, true, 1, 100},
      {100, 0.1f, false, 9, 110},  {80, 0.5f, true, 3, 240},
  };
  for (const Case& c : cases) {
    // Stored before the spawn, because health is already final when spawnEnemy returns.
    PlayerPrefs::SetInt(keys::kLevel, c.level);
    auto stats = std::make_shared<EnemyWarrior>();
    stats->health = c.base;
    Enemy* e = battle.spawnEnemy(Vector3(0.0f), c.coef, c.bomber, stats);
    EXPECT_EQ(e->_health, c.health) << c.base << " x (1 + " << c.coef << "), bomber " << c.bomber
                                    << ", level " << c.level;
  }
}

TEST_F(EnemyTest, TheHatSitsOnTheHatPoint) {
  auto stats = std::make_shared<EnemyWarrior>();
  GameObject* hat = GameObject::CreateTemplate("Hat");
  // An offset on the hat template that must not survive: the hat is expected exactly on the head,
  // at (3, 1.6, 0), and not five units away from it.
  hat->transform()->setLocalPosition(Vector3(5.0f));
  stats->hat = hat;
  GameObject* t = GameObject::CreateTemplate("Enemy");
  GameObject* head = GameObject::Create("Head", t->transform());
  head->transform()->setLocalPosition(Vector3(0.0f, 1.6f, 0.0f));
  auto* e = t->AddComponent<Enemy>();
  e->_enemyWarrior = stats;
  e->HatElement = head->transform();
  Enemy* copy = Instantiate(e, Vector3(3.0f, 0.0f, 0.0f), math::Identity());
  ASSERT_TRUE(copy->_clone);
  // The parent has to be the copy's own head. HatElement was set on the template, so this also
  // checks that the reference follows the copy.
  EXPECT_EQ(copy->_clone->transform()->parent(), copy->HatElement.get());
  EXPECT_NEAR(glm::length(copy->_clone->transform()->position() - Vector3(3.0f, 1.6f, 0.0f)), 0.0f, 1e-5f);
}

TEST_F(EnemyTest, AKillPaysGoldPerKillTimesTheMultipliers) {
  struct Case {
    bool stored;
    float perKill;
    float paid;
  };
  // The order matters: the first case needs the per-kill value to be absent so that the default
  // applies, 0.1 x 1 x 3 = 0.3. The second stores 1.5 and expects 1.5 x 1 x 3 = 4.5.
  const Case cases[] = {{false, 0.0f, 0.3f}, {true, 1.5f, 4.5f}};  // default 0.1, x1 bonus, x3 settings
  for (const Case& c : cases) {
    if (c.stored) PlayerPrefs::SetFloat(keys::kMoneyForKill, c.perKill);
    PlayerPrefs::SetFloat(keys::kMoney, 0.0f);
    Enemy* e = battle.spawnEnemy(Vector3(0.0f));
    e->TakeDamage(e->_health, 0);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(keys::kMoney), c.paid);
    e->TakeDamage(e->_health, 0);  // a dead enemy pays once
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(keys::kMoney), c.paid);
  }
  // Two enemies were killed, one per case, so the repeated hits on the dead ones added nothing to
  // the count either.
  EXPECT_EQ(battle.director().countEnemyUnit, 2);
}

TEST_F(EnemyTest, ADeadEnemyIsRemovedTwoSecondsLater) {
  Enemy* e = battle.spawnEnemy(Vector3(0.0f));
  // A Ref turns false once its object is destroyed, whereas the plain pointer must not be used
  // after that.
  Ref<Enemy> ref = e;
  e->TakeDamage(1000, 0);
  EXPECT_TRUE(e->isdead);
  world.advance(1.9);
  EXPECT_TRUE(ref);
  world.advance(0.2);
  EXPECT_FALSE(ref);
}

TEST_F(EnemyTest, AHitStopsTheDistanceCheckSoTheCastleLoopSparesIt) {
  Enemy* hit = battle.spawnEnemy(Vector3(0.0f));
  Enemy* untouched = battle.spawnEnemy(Vector3(5.0f, 0.0f, 0.0f));
  // Lets both enemies start their distance checks; the hit below then ends the check on one of
  // them, and the other serves as the comparison.
  world.frames(2);
  hit->TakeDamage(1, 0);
  world.advance(0.3);
  // The castle has fallen while time still runs (the dead window is up).
  MainBuild::Isdead = true;
  PlayerPrefs::SetFloat(keys::kMoney, 0.0f);
  world.advance(1.0);
  // The untouched enemy dies through its own running check, which notices that the castle is down.
  // The one that was hit has no such check left and keeps 100 - 1 = 99 health.
  EXPECT_TRUE(untouched->isdead);
  EXPECT_FALSE(hit->isdead);
  EXPECT_EQ(hit->_health, 99);
  // Killed while the castle is down: counted, but no gold.
  EXPECT_EQ(battle.director().countEnemyUnit, 1);
  EXPECT_EQ(PlayerPrefs::GetFloat(keys::kMoney), 0.0f);
}

TEST_F(EnemyTest, AHitEnemyNoLongerChecksRangeOnItsOwnButANewWarriorContactStillDoes) {
  Enemy* e = test::StandingEnemy(Vector3(0.0f), 100, 0.5f, 2.0f, &battle.director());
  world.frames(2);
  e->TakeDamage(1, 0);
  world.advance(0.3);  // the hit's flash is over, and the distance check went with it
  // Assigned by hand with no contact, so only a periodic check could discover that this warrior is
  // within reach.
  e->AttackTarget = warrior(Vector3(2.0f, 0.0f, 0.0f));
  world.advance(0.7);
  EXPECT_FALSE(e->_isAttack) << "a warrior in reach, but nothing checks on its own any more";

  // A warrior whose volume reaches into the enemy's.
  WarriorAttack_1* w = warrior(Vector3(1.0f, 0.0f, 0.0f));
  auto* reach = w->gameObject()->AddComponent<BoxCollider>();
  reach->isTrigger = true;
  // The box spans x from 0 to 2 around the warrior at 1, so it overlaps the enemy at the origin
  // and raises a contact. That contact replaces the earlier target and checks the range at once.
  reach->size = Vector3(2.0f, 2.0f, 2.0f);
  reach->center = Vector3(0.0f, 1.0f, 0.0f);
  world.frames(2);
  EXPECT_EQ(e->AttackTarget.get(), w);
  EXPECT_TRUE(e->_isAttack);
}

// Blows of 10 land about 0.5, 1.5, 2.5 and 3.5 seconds after the start. The checks fall at 0.45,
// 0.55, 1.45, 2.65 and 3.65 seconds, so health reads 35, 25, 25, 5 and then the warrior is dead.
// Each check keeps clear of a blow by at least 0.05 seconds.
TEST_F(EnemyTest, AnEnemyStrikesItsWarriorOnItsTimer) {
  auto stats = std::make_shared<EnemyWarrior>();
  stats->attack = 10;
  stats->attackTimer = 1.0f;
  WarriorAttack_1* w = warrior(Vector3(2.0f, 0.0f, 0.0f), 35.0f);
  Enemy* e = battle.spawnEnemy(Vector3(0.0f), 0.0f, false, stats);
  // Must be set before the first frame, because the range check made at start decides whether the
  // attack begins right away.
  e->AttackTarget = w;
  world.frames(1);  // Start: the first range check finds the warrior at 2.0
  ASSERT_TRUE(e->_isAttack);
  world.advance(0.45);
  EXPECT_EQ(w->_health, 35.0f);
  world.advance(0.1);  // the first blow after 0.5 s
  EXPECT_EQ(w->_health, 25.0f);
  world.advance(0.9);  // then one a second
  EXPECT_EQ(w->_health, 25.0f);
  world.advance(1.2);
  EXPECT_EQ(w->_health, 5.0f);
  world.advance(1.0);
  EXPECT_TRUE(w->isdead);
  EXPECT_FALSE(e->AttackTarget);  // the blow that killed it dropped it
}

// At 3.5 units the warrior is out of reach, while the striking test above uses 2.0. Having a
// target is therefore not enough to start an attack.
TEST_F(EnemyTest, AnEnemyOutOfReachDoesNotStrike) {
  WarriorAttack_1* w = warrior(Vector3(3.5f, 0.0f, 0.0f));
  Enemy* e = battle.spawnEnemy(Vector3(0.0f));
  e->AttackTarget = w;
  world.advance(2.0);
  EXPECT_FALSE(e->_isAttack);
  EXPECT_EQ(w->_health, 100.0f);
}

TEST_F(EnemyTest, ABomberNearAWarriorBlowsItselfUpAndCountsAsAKill) {
  WarriorAttack_1* w = warrior(Vector3(2.9f, 0.0f, 0.0f));
  Enemy* e = battle.spawnEnemy(Vector3(0.0f), 0.0f, true);
  e->AttackTarget = w;
  PlayerPrefs::SetFloat(keys::kMoney, 0.0f);
  // A single frame is enough: the first range check sets the bomber off without a contact or a
  // blow. The kill pays the same default 0.3 as an ordinary one.
  world.frames(1);
  EXPECT_TRUE(e->isdead);
  EXPECT_EQ(battle.director().countEnemyUnit, 1);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(keys::kMoney), 0.3f);
}

TEST_F(EnemyTest, PoisonTicksOncePerSecond) {
  auto stats = std::make_shared<EnemyWarrior>();
  // Enough health to outlast three ticks, so the sums below are not cut short by a death.
  stats->health = 1000;
  Enemy* e = battle.spawnEnemy(Vector3(0.0f), 0.0f, false, stats);
  world.frames(1);
  e->isPoison = true;
  // The first tick comes on the frame after the flag is set, and the next ones follow a second
  // apart. At 1.9 seconds there have been two, at 2.2 seconds three.
  world.frames(1);
  EXPECT_EQ(e->_health, 1000 - (BoostDamage::damage + 50));
  world.advance(1.9);
  EXPECT_EQ(e->_health, 1000 - 2 * (BoostDamage::damage + 50));
  world.advance(0.3);
  EXPECT_EQ(e->_health, 1000 - 3 * (BoostDamage::damage + 50));
  // Clearing the flag ends the ticking: two more seconds pass and the total stays at three.
  e->isPoison = false;
  world.advance(2.0);
  EXPECT_EQ(e->_health, 1000 - 3 * (BoostDamage::damage + 50));
}

TEST_F(EnemyTest, TheCleanUpTimerKillsItsGroupAfterThirtySeconds) {
  GameObject* group = battle.group(3);
  // Added to the group template, so the thirty seconds are counted on the live copy made below.
  // The checks at 29.9 and 30.1 seconds sit on either side of the deadline.
  group->AddComponent<Destroyer>();
  GameObject* copy = Instantiate(group, Vector3(0.0f), math::Identity());
  auto units = copy->GetComponentsInChildren<Enemy>();
  ASSERT_EQ(units.size(), 3u);
  world.advance(29.9);
  for (Enemy* e : units) EXPECT_FALSE(e->isdead);
  world.advance(0.2);
  for (Enemy* e : units) EXPECT_TRUE(e->isdead);
}

}  // namespace
}  // namespace rp

namespace rp {
namespace {

// Makes a one-shot effect that is certain to be idle. The tests decide by isPlaying(), so the
// Stop() matters: the component woke before playOnAwake was cleared. Without a parent it is a
// scene object; with a template's transform as parent it is copied with each unit.
ParticleSystem* effect(const char* name, Transform* parent = nullptr) {
  GameObject* o = GameObject::Create(name, parent);
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->main.playOnAwake = false;
  ps->main.looping = false;
  ps->Stop(true);  // it woke with the default settings
  return ps;
}

TEST(DeathEffectTest, TheBloodSettingsPickTheEffect) {
  struct Case {
    int blood, colour;
    bool own;
    const char* plays;  // "red", "green", "own" or "none"
  };
  // With blood on, colour 0 gives red, 1 gives green and another value such as 2 gives nothing. An
  // enemy's own effect takes the place of the coloured one, but blood switched off silences that
  // as well.
  const Case cases[] = {{1, 0, false, "red"},  {1, 1, false, "green"}, {0, 0, false, "none"},
                        {1, 2, false, "none"}, {1, 1, true, "own"},    {0, 0, true, "none"}};
  for (const Case& c : cases) {
    // A new world for each case, so an effect still playing from the previous one cannot be
    // mistaken for this one's.
    test::TestWorld world;
    test::BattleFixture battle{world};
    battle.build({test::BattleFixture::Level{1, 0, 1}});
    ParticleSystem* red = effect("Red");
    ParticleSystem* green = effect("Green");
    battle.director().deadParticles = red;
    battle.director().greenDeadParticles = green;
    PlayerPrefs::SetInt(keys::kBlood, c.blood);
    PlayerPrefs::SetInt(keys::kBloodColor, c.colour);
    GameObject* t = GameObject::CreateTemplate("Enemy");
    auto* e = t->AddComponent<Enemy>();
    e->_enemyWarrior = battle.record;
    e->_questManager = &battle.director();
    // Attached before Instantiate, so the unit gets its own copy of the effect; that copy is the
    // one examined below, not the template's.
    if (c.own) e->SkeletDead = effect("Bones", t->transform());
    Enemy* unit = Instantiate(e, Vector3(7.0f, 0.0f, 9.0f), math::Identity());
    unit->TakeDamage(1000, 0);
    const std::string playing = red->isPlaying()                                      ? "red"
                                : green->isPlaying()                                  ? "green"
                                : (unit->SkeletDead && unit->SkeletDead->isPlaying()) ? "own"
                                                                                      : "none";
    EXPECT_EQ(playing, c.plays) << "blood " << c.blood << ", colour " << c.colour << ", own " << c.own;
    if (playing == "red") {
      // The red effect is a single scene object held by the director, so it has to be moved to the
      // place of death before it plays.
      EXPECT_EQ(red->transform()->position(), Vector3(7.0f, 0.0f, 9.0f));
    }
  }
}

TEST(DeathEffectTest, ABossKilledByATapPlaysNoTapEffect) {
  // Types 0 and 1 are expected to play the tap effect even on the killing hit, and type 5 is not.
  // The death effect plays for all three.
  for (int type : {0, 1, 5}) {
    test::TestWorld world;
    test::BattleFixture battle{world};
    battle.build({test::BattleFixture::Level{1, 0, 1}});
    Boss* t = battle.bossTemplate();
    t->tapParticleDamage = effect("Tap", t->transform());
    t->_deadParticles = effect("Dead", t->transform());
    Boss* boss = Instantiate(t, Vector3(0.0f), math::Identity());
    world.frames(1);
    boss->TakeDamage(boss->_health, type);
    EXPECT_TRUE(boss->isdead);
    EXPECT_EQ(boss->tapParticleDamage->isPlaying(), type <= 1) << "type " << type;
    EXPECT_TRUE(boss->_deadParticles->isPlaying());
    const int health = boss->_health;
    boss->TakeDamage(100, 0);  // a dead boss ignores hits
    EXPECT_EQ(boss->_health, health);
  }
}

}  // namespace
}  // namespace rp

namespace rp {
namespace {

// At speed 50 a step covers 50 / 100 = 0.5 units, so two steps reach x = 1.0. Three more would go
// through 1.5 and 2.0 to 2.5, but the last is cut to the remaining 0.2 and ends on 2.2.
TEST(PathFinderAITest, ItMovesBySpeedOverAHundredPerStepAndLandsOnThePoint) {
  test::TestWorld world;
  auto* mover = GameObject::Create("Mover")->AddComponent<PathFinderAI>();
  mover->speed = 50.0f;  // half a unit a step
  mover->SetTagret(Vector3(2.2f, 0.0f, 0.0f));
  // Each frame lasts exactly one fixed step, so the frame count equals the number of moves.
  world.frames(2, Time::fixedDeltaTime());
  EXPECT_NEAR(mover->transform()->position().x, 1.0f, 1e-5f);
  EXPECT_GT(mover->transform()->forward().x, 0.99f);  // it faces the point
  world.frames(3, Time::fixedDeltaTime());
  // Compared exactly, without a tolerance, because the mover must land on the point itself and not
  // just come near it.
  EXPECT_EQ(mover->transform()->position(), Vector3(2.2f, 0.0f, 0.0f));
  mover->IsStop(true);
  // A new target given while stopped must not set it moving again; five steps later it has not
  // left the old point.
  mover->SetTagret(Vector3(-5.0f, 0.0f, 0.0f));
  world.frames(5, Time::fixedDeltaTime());
  EXPECT_EQ(mover->transform()->position(), Vector3(2.2f, 0.0f, 0.0f));
}

}  // namespace
}  // namespace rp

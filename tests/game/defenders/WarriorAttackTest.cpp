/*
 * Exercises a warrior's fighting, equipment, death and saved state. A blow comes due, is aimed at
 * the targets held at that moment, and lands about a second later, with the reach volumes switched
 * off in between. Row 0 is the sword row, striking directly; row 1 throws spears as well. Some
 * tests set targets by hand with the volumes off, others move units in and out of reach and let
 * physics choose. Levels, purchases and effect settings are read from the player preferences, so
 * those are written before the unit is made or used.
 */
#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "game/defenders/WarriorAttack_1.h"
#include "tests/game/DefenderFixture.h"

namespace rp {
namespace {

class WarriorAttackTest : public ::testing::Test {
 protected:
  void SetUp() override { battle.build({test::BattleFixture::Level{1, 0, 1}}); }

  // A unit whose numbers are set and whose first blow is due at once.
  WarriorAttack_1* fighter(int row, int attack = 10, float timer = 5.0f) {
    WarriorAttack_1* w = defenders.warrior(row, Vector3(0.0f));
    // The last argument 1 applies the numbers whatever the unit's state; with 0 they would be
    // refused by a fallen one.
    w->CheckStats(100, attack, timer, 1);
    return w;
  }

  test::TestWorld world;
  test::BattleFixture battle{world};
  test::DefenderFixture defenders{battle};
};

TEST_F(WarriorAttackTest, ASwordWarriorLetsGoOfABossThatStandsOffWhenItsBlowComesDue) {
  struct Case {
    float bossDistance;
    bool bossStruck;
  };
  // The two distances bracket the limit at which a boss is dropped: 1.4 is close enough to be
  // struck, 1.6 is not. The enemy at 1.0 is struck in both cases.
  for (const Case c : {Case{1.6f, false}, Case{1.4f, true}}) {
    WarriorAttack_1* w = fighter(0);
    // Out of the volumes' way: the targets are the ones in reach when the blow comes due.
    w->_boxCollider->setEnabled(false);
    w->_capsuleCollider->setEnabled(false);
    Enemy* enemy = defenders.enemy(Vector3(0.0f, 0.0f, 1.0f));
    Boss* boss = defenders.boss(Vector3(0.0f, 0.0f, c.bossDistance));
    w->_target = enemy;
    w->_targetBoss = boss;
    // The first blow is due at once, so one frame is enough for the choice of targets.
    world.frames(1);
    EXPECT_EQ(static_cast<bool>(w->_targetBoss), c.bossStruck) << "boss at " << c.bossDistance;
    // Covers the second between aiming and landing. An attack of 10 then leaves the enemy 90 and a
    // boss in reach 990.
    world.advance(1.2);
    EXPECT_EQ(enemy->_health, 90) << "boss at " << c.bossDistance;
    EXPECT_EQ(boss->_health, c.bossStruck ? 990 : 1000) << "boss at " << c.bossDistance;
    // Both cases use the same ground, so the units of the first must not be there for the second.
    Destroy(w->gameObject());
    Destroy(enemy->gameObject());
    Destroy(boss->gameObject());
    world.frames(1);
  }
}

TEST_F(WarriorAttackTest, ASpearThrowerThrowsOneSpearAtEachTargetAndStrikesBothASecondLater) {
  WarriorAttack_1* w = fighter(1, 10);
  w->_boxCollider->setEnabled(false);
  w->_capsuleCollider->setEnabled(false);
  Enemy* enemy = defenders.enemy(Vector3(-1.0f, 0.0f, 3.5f));
  Boss* boss = defenders.boss(Vector3(2.0f, 0.0f, 3.5f));
  w->_target = enemy;
  w->_targetBoss = boss;
  // The release event of the throw comes 0.3 s after the blow is due.
  std::size_t mostInFlight = 0;
  for (int i = 0; i < 45; ++i) {
    world.frames(1);
    // The peak is tracked on each frame because the spears may already have landed when the loop
    // ends.
    mostInFlight = std::max(mostInFlight, defenders.flying().size());
  }
  EXPECT_EQ(mostInFlight, 2u);
  EXPECT_FALSE(w->spearOBJ->activeSelf());
  // Both spears have landed and both direct blows have been dealt.
  world.advance(0.5);
  // Each target takes a spear and a direct blow of 10 apiece: 100 - 20 for the enemy, 1000 - 20
  // for the boss.
  EXPECT_EQ(enemy->_health, 80);
  EXPECT_EQ(boss->_health, 980);
  // The boss had nobody to fight: it turns on the thrower.
  EXPECT_EQ(boss->AttackTarget.get(), w);
  EXPECT_TRUE(defenders.flying().empty());
}

TEST_F(WarriorAttackTest, TheReachVolumeTakesTargetsAndLetsGoOnlyOfTheUnitThatLeaves) {
  WarriorAttack_1* w = fighter(0, 0, 100.0f);
  w->currentAttackTimer = 1000.0f;  // no blow switches the volumes off meanwhile
  // Both begin out of reach and are walked in one at a time, so each entry is a separate event.
  Enemy* first = defenders.enemy(Vector3(0.0f, 0.0f, 20.0f));
  Enemy* second = defenders.enemy(Vector3(0.0f, 0.0f, 21.0f));
  world.frames(2);
  first->transform()->setPosition(Vector3(0.0f, 0.0f, 3.0f));
  world.frames(3);
  EXPECT_EQ(w->_target.get(), first);
  second->transform()->setPosition(Vector3(0.0f, 0.0f, 4.0f));
  world.frames(3);
  // The newest arrival replaces the held target, even though the first unit is still in reach.
  EXPECT_EQ(w->_target.get(), second);
  // The first one walking away does not cost the warrior the second, still in reach.
  first->transform()->setPosition(Vector3(0.0f, 0.0f, 30.0f));
  world.frames(3);
  EXPECT_EQ(w->_target.get(), second);
  second->transform()->setPosition(Vector3(0.0f, 0.0f, 30.0f));
  world.frames(3);
  EXPECT_FALSE(w->_target);
}

TEST_F(WarriorAttackTest, ABlowSwitchesTheVolumesOffForItsSecondAndThenTakesWhatIsInReachAnew) {
  WarriorAttack_1* w = fighter(0, 10, 1.5f);
  // Health of 1000 keeps both alive through the blows, so that each 10 lost can be read off.
  Enemy* first = defenders.enemy(Vector3(0.0f, 0.0f, 2.0f), 1000);
  Enemy* second = defenders.enemy(Vector3(0.0f, 0.0f, 30.0f), 1000);
  world.frames(3);
  ASSERT_EQ(w->_target.get(), first);
  EXPECT_FALSE(w->_boxCollider->enabled());
  // Three frames were enough for the unit to be taken and the blow to start, which is what
  // switched the volumes off.
  EXPECT_FALSE(w->_capsuleCollider->enabled());
  // While the volumes are off nobody enters or leaves: the blow lands on the unit it was aimed at.
  first->transform()->setPosition(Vector3(0.0f, 0.0f, 30.0f));
  second->transform()->setPosition(Vector3(0.0f, 0.0f, 2.0f));
  world.advance(0.5);
  EXPECT_EQ(w->_target.get(), first);
  // 1.1 s after the check above, the blow has landed on a unit now 30 away, and the volumes are
  // back on.
  world.advance(0.6);
  EXPECT_EQ(first->_health, 990);
  // Back on, the unit now in reach enters and is taken; the next blow falls on it.
  EXPECT_TRUE(w->reachEnabled());
  EXPECT_EQ(w->_target.get(), second);
  // In all 2.7 s have passed since the first blow began. The next, due at 1.5 s, has landed by 2.5
  // s, on the new target alone.
  world.advance(1.6);
  EXPECT_EQ(second->_health, 990);
  EXPECT_EQ(first->_health, 990);
}

TEST_F(WarriorAttackTest, EquipmentFollowsTheLevelTable) {
  struct Case {
    int row;
    int level;
    int material;            // -1: left as it was
    std::vector<int> shown;  // sword row weapons
    int spear;               // spear row projectile, -1: left as it was
  };
  // Levels 0 and 22 lie outside the table and must change nothing. Spear levels 4 and 5 share a
  // material but differ in spear, so the two are looked up separately.
  const Case cases[] = {
      {0, 1, 0, {0}, -1},      {0, 3, 1, {1}, -1}, {0, 13, 6, {5, 6}, -1}, {0, 16, 8, {7}, -1},
      {0, 21, 12, {7, 8}, -1}, {0, 0, -1, {}, -1}, {0, 22, -1, {}, -1},    {1, 4, 2, {}, 0},
      {1, 5, 2, {}, 1},        {1, 11, 5, {}, 2},  {1, 15, 7, {}, 3},      {1, 0, -1, {}, -1},
  };
  // A material outside the fixture's set, so that finding it again proves that nothing was
  // assigned.
  auto untouched = Material::Lit(Color::Rgb(1, 2, 3));
  for (const Case& c : cases) {
    WarriorAttack_1* w = defenders.warrior(c.row, Vector3(0.0f));
    w->_skinMesh->setMaterial(untouched);
    // All weapons start shown and the projectile empty, which makes both a change and the lack of
    // one visible.
    for (const auto& weapon : w->_warriorAmmunition) weapon->SetActive(true);
    w->projectiles = nullptr;
    w->warrior_Level = c.level;
    w->CheckWarriorAmmunition();
    const auto expected =
        c.material < 0 ? untouched : defenders.materials[static_cast<std::size_t>(c.material)];
    EXPECT_EQ(w->_skinMesh->material(), expected) << "row " << c.row << " level " << c.level;
    if (c.row == 0) {
      // Level 13 leaves weapons 5 and 6 shown and hides the other seven; level 22 leaves all nine
      // as they were set.
      for (int i = 0; i < 9; ++i) {
        const bool shouldShow =
            c.material < 0 || std::find(c.shown.begin(), c.shown.end(), i) != c.shown.end();
        EXPECT_EQ(w->_warriorAmmunition[static_cast<std::size_t>(i)]->activeSelf(), shouldShow)
            << "level " << c.level << " weapon " << i;
      }
    } else {
      // For a level outside the table the expected spear is the null set above.
      GameObject* spear = c.spear < 0 ? nullptr : defenders.spears[static_cast<std::size_t>(c.spear)];
      EXPECT_EQ(w->projectiles.get(), spear) << "spear row level " << c.level;
    }
    Destroy(w->gameObject());
  }
}

TEST_F(WarriorAttackTest, AnUpgradeAtLevel21StaysAt21ButIsSavedAndReEquipped) {
  // The id 7 becomes the end of the preference key checked below.
  WarriorAttack_1* w = defenders.warrior(0, Vector3(0.0f), 7);
  w->warrior_Level = 21;
  // Deliberately not the dress of level 21, so the checks show that the upgrade equips the unit
  // again even when the level cannot rise.
  w->_skinMesh->setMaterial(defenders.materials[0]);
  for (const auto& weapon : w->_warriorAmmunition) weapon->SetActive(true);
  w->UpgradeWarriors();
  EXPECT_EQ(w->warrior_Level, 21);
  // The default of -1 tells a missing entry from a saved 21.
  EXPECT_EQ(PlayerPrefs::GetInt("warriorLevel7", -1), 21);
  EXPECT_EQ(w->_skinMesh->material(), defenders.materials[12]);
  EXPECT_FALSE(w->_warriorAmmunition[0]->activeSelf());
  EXPECT_TRUE(w->_warriorAmmunition[7]->activeSelf());
  EXPECT_TRUE(w->_warriorAmmunition[8]->activeSelf());
  // Below the cap the level does rise, and the new value 5 is what gets saved.
  w->warrior_Level = 4;
  w->UpgradeWarriors();
  EXPECT_EQ(PlayerPrefs::GetInt("warriorLevel7"), 5);
}

TEST_F(WarriorAttackTest, TheSpearLinesLevelLightsTheThrowersHeadsWhateverTheirEquipment) {
  struct Case {
    int spearLine;
    int material;  // -1: the equipment's own
    int fire;      // -1: none
  };
  const Case cases[] = {{60, -1, -1}, {61, 8, 0}, {75, 10, 1}, {81, 9, 2}, {95, 11, 3}};
  for (const Case& c : cases) {
    PlayerPrefs::SetInt("currentLevel1", c.spearLine);
    // No equipment, a middle level and the top one: the burning head's material must win over
    // whatever each of them would give.
    for (int level : {0, 5, 21}) {
      WarriorAttack_1* w = defenders.warrior(1, Vector3(0.0f));
      w->warrior_Level = level;
      w->CheckWarriorAmmunition();
      const std::string what = "line " + std::to_string(c.spearLine) + ", equipment " + std::to_string(level);
      if (c.fire < 0) {
        EXPECT_FALSE(w->_headFire) << what;
        continue;
      }
      ASSERT_TRUE(w->_headFire) << what;
      // The fire is an instance of the fixture's prefab, hence the suffix on its name.
      EXPECT_EQ(w->_headFire->name(), "HeadFire" + std::to_string(c.fire) + "(Clone)") << what;
      EXPECT_EQ(w->_headFire->transform()->parent(), w->__headPosition.get()) << what;
      EXPECT_EQ(w->_headFire->transform()->localPosition(), Vector3(0.0f)) << what;
      EXPECT_EQ(w->_skinMesh->material(), defenders.materials[static_cast<std::size_t>(c.material)]) << what;
      // A second dressing replaces the fire rather than adding one.
      w->CheckWarriorAmmunition();
      // Gives the replaced fire a frame to go before the children are counted.
      world.frames(1);
      EXPECT_EQ(w->__headPosition->childCount(), 1u) << what;
    }
  }
  // The sword row never burns.
  PlayerPrefs::SetInt("currentLevel1", 75);
  WarriorAttack_1* sword = defenders.warrior(0, Vector3(0.0f));
  sword->CheckWarriorAmmunition();
  EXPECT_FALSE(sword->_headFire);
}

TEST_F(WarriorAttackTest, AFallenWarriorStaysDownUntilARevive) {
  struct Case {
    int blood;
    bool effect;
  };
  for (const Case c : {Case{1, true}, Case{0, false}}) {
    PlayerPrefs::SetInt("BLOOD_KEY", c.blood);
    WarriorAttack_1* w = fighter(0);
    // 100 - 60 leaves 40 and the unit stands; the second hit takes it below zero.
    w->TakeDamage(60);
    EXPECT_FALSE(w->isdead);
    w->TakeDamage(60);
    EXPECT_TRUE(w->isdead);
    EXPECT_FALSE(w->_warriorsUpgrades->activeSelf());
    EXPECT_FALSE(w->_boxCollider->enabled());
    EXPECT_FALSE(w->_capsuleCollider->enabled());
    EXPECT_EQ(w->_psDead->isPlaying(), c.effect) << "blood " << c.blood;
    // New numbers reach only the living; the revive form brings it back with them.
    w->CheckStats(300, 30, 2.0f, 0);
    EXPECT_TRUE(w->isdead);
    EXPECT_EQ(w->_attack, 10);
    w->CheckStats(300, 30, 2.0f, 1);
    EXPECT_FALSE(w->isdead);
    EXPECT_EQ(w->_health, 300.0f);
    EXPECT_EQ(w->_startHealth, 300.0f);
    EXPECT_EQ(w->_startAttack, 30);
    EXPECT_TRUE(w->_warriorsUpgrades->activeSelf());
    EXPECT_TRUE(w->reachEnabled());
    // The purchase stays.
    EXPECT_EQ(w->warriorEnable, 1);
    Destroy(w->gameObject());
  }
}

TEST_F(WarriorAttackTest, TheSavedLevelAndPurchaseAreLoadedAtCreation) {
  PlayerPrefs::SetInt("warriorLevel3", 9);
  PlayerPrefs::SetInt("warriorEnable3", 0);
  WarriorAttack_1* w = defenders.warrior(0, Vector3(0.0f), 3);
  // The saved values win over whatever the unit is built with, and one that is not purchased takes
  // no part in reach.
  EXPECT_EQ(w->warrior_Level, 9);
  EXPECT_EQ(w->warriorEnable, 0);
  EXPECT_FALSE(w->reachEnabled());
  // Buying writes the purchase back under the same id and plays the upgrade effect.
  w->AddUnit();
  EXPECT_EQ(PlayerPrefs::GetInt("warriorEnable3"), 1);
  EXPECT_TRUE(w->_particleUpgrade->isPlaying());
}

TEST_F(WarriorAttackTest, UpgradeDelayRestoresTheUnitAndSaysWhichArmyWasDown) {
  // Must exist before the calls whose messages it is to hold.
  test::LogCapture log;
  WarriorAttack_1* thrower = fighter(1);
  thrower->TakeDamage(1000);
  thrower->UpgradeDelay();
  EXPECT_FALSE(thrower->isdead);
  EXPECT_TRUE(thrower->_warriorsUpgrades->activeSelf());
  // The thrower's animator has to be the child's again once the unit is back up.
  EXPECT_EQ(thrower->_animator.get(), thrower->childAnim.get());
  EXPECT_TRUE(log.contains("Spear army is dead"));
  fighter(0)->UpgradeDelay();
  EXPECT_TRUE(log.contains("Sword army is dead"));
}

}  // namespace
}  // namespace rp

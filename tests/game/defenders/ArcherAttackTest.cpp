/*
 * Tests how an archer's level, stored progress and targets decide its look, its arrow and its
 * shots. Levels reach the archer either from PlayerPrefs when it is created or through archerLevel
 * followed by CheckArcherAmmunition, which applies the material and arrow for that level. The
 * combat tests set health, attack and shot interval with CheckStats, then run frames so that the
 * archer can find targets placed near it. Fresh archers are used for each table case, because
 * equipment and scaled stats stay on the object.
 */
#include <gtest/gtest.h>

#include "game/defenders/ArcherAttack.h"
#include "tests/game/DefenderFixture.h"

namespace rp {
namespace {

class ArcherAttackTest : public ::testing::Test {
 protected:
  void SetUp() override { battle.build({test::BattleFixture::Level{1, 0, 1}}); }

  // Each fixture is built from the one above it, so this order must be kept.
  test::TestWorld world;
  test::BattleFixture battle{world};
  test::DefenderFixture defenders{battle};
};

// The 4 passed to archer() selects the key "archerLevel4", which must be stored before the archer
// is created. Loading at 6 applies material 3 but does not replay the arrow change of level 4, so
// the scene's arrow stays until level 8 brings arrows[1].
TEST_F(ArcherAttackTest, AnArcherLoadedAtLevel6ShootsTheScenesArrowUntilLevel8) {
  PlayerPrefs::SetInt("archerLevel4", 6);
  ArcherAttack* a = defenders.archer(Vector3(0.0f), 4);
  world.frames(1);
  EXPECT_EQ(a->archerLevel, 6);
  EXPECT_EQ(a->projectiles.get(), defenders.authoredArrow);
  EXPECT_EQ(a->_skinMesh->material(), defenders.materials[3]);
  a->UpgradeArchers();
  EXPECT_EQ(a->projectiles.get(), defenders.authoredArrow);
  a->UpgradeArchers();
  EXPECT_EQ(PlayerPrefs::GetInt("archerLevel4"), 8);
  EXPECT_EQ(a->projectiles.get(), defenders.arrows[1]);
  // Later levels without a switch keep the arrow of the last one that had one.
  a->UpgradeArchers();
  EXPECT_EQ(a->projectiles.get(), defenders.arrows[1]);
}

// One index serves twice: it picks the entry in the materials list and is the number saved under
// "ArcherColor". Level 9, for example, gives materials[4], a saved 4 and arrows[1], while level 18
// changes the material only.
TEST_F(ArcherAttackTest, EquipmentSetsTheMaterialThroughArcherColor) {
  struct Case {
    int level;
    int material;  // -1: left as it was
    int arrow;     // -1: the scene's own
  };
  const Case cases[] = {{1, -1, -1}, {2, 1, -1},  {4, 2, 0},    {9, 4, 1},    {12, 6, 2},
                        {17, 8, 3},  {18, 9, -1}, {20, 11, -1}, {21, 12, -1}, {22, -1, -1}};
  // A material found nowhere else, so comparing against it shows whether the level left the mesh
  // alone.
  auto untouched = Material::Lit(Color::Rgb(1, 2, 3));
  for (const Case& c : cases) {
    ArcherAttack* a = defenders.archer(Vector3(0.0f));
    a->_skinMesh->setMaterial(untouched);
    // Removes the value saved by the previous case; the default of -1 below then proves that
    // nothing was written.
    PlayerPrefs::DeleteKey("ArcherColor");
    a->archerLevel = c.level;
    a->CheckArcherAmmunition();
    const auto expected =
        c.material < 0 ? untouched : defenders.materials[static_cast<std::size_t>(c.material)];
    EXPECT_EQ(a->_skinMesh->material(), expected) << "level " << c.level;
    EXPECT_EQ(PlayerPrefs::GetInt("ArcherColor", -1), c.material) << "level " << c.level;
    GameObject* arrow =
        c.arrow < 0 ? defenders.authoredArrow : defenders.arrows[static_cast<std::size_t>(c.arrow)];
    EXPECT_EQ(a->projectiles.get(), arrow) << "level " << c.level;
    Destroy(a->gameObject());
  }
}

// Stored level 95 gives the head fire and materials[11]. Archer level 1 has no material of its
// own, so that one stays; level 5 replaces it with materials[2] and leaves the fire burning.
TEST_F(ArcherAttackTest, HeadFireFromTheSpearLineUnlessAnEquipmentLevelOverridesTheMaterial) {
  PlayerPrefs::SetInt("currentLevel1", 95);
  ArcherAttack* a = defenders.archer(Vector3(0.0f));
  a->archerLevel = 1;
  a->CheckArcherAmmunition();
  ASSERT_TRUE(a->_headFire);
  EXPECT_EQ(a->_headFire->name(), "HeadFire3(Clone)");
  EXPECT_EQ(a->_skinMesh->material(), defenders.materials[11]);
  a->archerLevel = 5;
  a->CheckArcherAmmunition();
  EXPECT_EQ(a->_headFire->name(), "HeadFire3(Clone)");
  EXPECT_EQ(a->_skinMesh->material(), defenders.materials[2]);
}

// Both numbers are multiplied by the value and the attack is kept whole: at 1.5, health 40 becomes
// 60 and attack 7 becomes 10 from 10.5. A factor of 1 gives the plain numbers back.
TEST_F(ArcherAttackTest, RampageScalesTheRestoredNumbers) {
  struct Case {
    float value;
    int attack;
    float health;
  };
  for (const Case c : {Case{2.0f, 14, 80.0f}, Case{1.5f, 10, 60.0f}, Case{1.0f, 7, 40.0f}}) {
    ArcherAttack* a = defenders.archer(Vector3(0.0f));
    a->CheckStats(40, 7, 1.0f, 1);
    a->Rampage(c.value);
    EXPECT_EQ(a->_attack, c.attack) << c.value;
    EXPECT_FLOAT_EQ(a->_health, c.health) << c.value;
    Destroy(a->gameObject());
  }
}

TEST_F(ArcherAttackTest, ABossInReachKeepsTheEnemyTargetAndEachReleaseShootsAtBoth) {
  ArcherAttack* a = defenders.archer(Vector3(0.0f));
  a->CheckStats(40, 7, 100.0f, 1);
  // Far longer than the test runs, so no timed shot adds to the projectiles counted below.
  a->currentAttackTimer = 1000.0f;  // shots are released by hand here
  Enemy* enemy = defenders.enemy(Vector3(-1.0f, 0.0f, 4.0f));
  world.frames(3);
  ASSERT_EQ(a->_target.get(), enemy);
  Boss* boss = defenders.boss(Vector3(1.5f, 0.0f, 5.0f));
  world.frames(3);
  EXPECT_EQ(a->_targetBoss.get(), boss);
  EXPECT_EQ(a->_target.get(), enemy);
  // Targets that walk out of reach are kept.
  enemy->transform()->setPosition(Vector3(-1.0f, 0.0f, 30.0f));
  world.frames(3);
  EXPECT_EQ(a->_target.get(), enemy);
  enemy->transform()->setPosition(Vector3(-1.0f, 0.0f, 4.0f));
  // A dead enemy whose body is still there is shot at too.
  enemy->TakeDamage(1000, 0);
  // Called before another frame runs, while the dead enemy's body still exists. One release sends
  // two projectiles, one for each target.
  a->ShootBullet();
  EXPECT_EQ(defenders.flying().size(), 2u);
  world.advance(0.8);
  // The boss loses one hit of the attack value 7 set above, 1000 - 7.
  EXPECT_EQ(boss->_health, 993);
}

TEST_F(ArcherAttackTest, TheShotComesASecondAfterTheTimerWithTheReachOffMeanwhile) {
  ArcherAttack* a = defenders.archer(Vector3(0.0f));
  a->CheckStats(40, 7, 3.0f, 1);
  GameObject* model = a->_archersUpgrades.get();
  // A small stand-alone animator whose shoot state lasts 0.4 s, long enough to be seen by the
  // check made shortly after the shot.
  a->childAnim = model->AddComponent<Animator>(AnimatorController::Builder()
                                                   .trigger("Shoot")
                                                   .state("idle", 1.0f, true)
                                                   .onTrigger("Shoot", "shoot")
                                                   .state("shoot", 0.4f)
                                                   .atEnd("idle")
                                                   .build());
  defenders.enemy(Vector3(0.0f, 0.0f, 4.0f));
  world.frames(3);
  EXPECT_FALSE(a->_boxCollider->enabled());
  // The two advances fall on either side of the one-second delay: about 0.9 s is too early, and
  // about 1.1 s is still inside the 0.4 s shoot state.
  world.advance(0.9);
  EXPECT_FALSE(a->childAnim->IsInState("shoot"));
  world.advance(0.2);
  EXPECT_TRUE(a->childAnim->IsInState("shoot"));
  EXPECT_TRUE(a->_boxCollider->enabled());
}

}  // namespace
}  // namespace rp

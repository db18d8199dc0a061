/*
 * Checks the defenders of a fresh install twice: standing in their slots as the level starts, and
 * fighting a whole level with no other help. The first test loads the same content files the game
 * uses and takes its expected counts and stats from them, so changing the authored numbers does
 * not break it. The second plays frame by frame until the level is decided.
 */
#include <gtest/gtest.h>

#include <iostream>

#include "app/Assets.h"
#include "app/HeadlessPlay.h"
#include "app/scenes/content/DefenderContent.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/battle/MainBuild.h"
#include "game/battle/QuestManager.h"
#include "game/defenders/ArcherAttack.h"
#include "game/defenders/DamageProjectile.h"
#include "game/defenders/WarriorAttack_1.h"
#include "game/state/AudioManager.h"
#include "game/state/Wallet.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

// Works for the sword, spear and archer lists alike, as it needs only an owned field in the unit
// type.
template <class Unit>
int owned(const std::vector<Unit>& units) {
  int n = 0;
  for (const auto& u : units) n += u.owned ? 1 : 0;
  return n;
}

TEST(DefendersLevelTest, AFreshInstallFieldsTheAuthoredSlotsWithTheFirstStatRow) {
  test::TestWorld world;
  HeadlessPlay play(world.engine());
  ASSERT_TRUE(play.start());
  const DefenderContent content = DefenderContent::Load(AssetDir() / "defenders");
  int swords = 0, spears = 0, archers = 0;
  for (WarriorAttack_1* w : FindObjectsOfType<WarriorAttack_1>()) {
    // Swords and spears share one component, and row_ID 0 marks the sword row; the rest are
    // checked against the spear line.
    const DefenderContent::Line& line = w->row_ID == 0 ? content.sword : content.spear;
    // An empty slot still has its component, so it is found here too. It must be hidden with its
    // reach off, and must stay out of the counts compared below.
    if (w->warriorEnable == 0) {
      EXPECT_FALSE(w->_warriorsUpgrades->activeSelf()) << "an empty slot shows nobody";
      EXPECT_FALSE(w->reachEnabled());
      continue;
    }
    (w->row_ID == 0 ? swords : spears) += 1;
    EXPECT_TRUE(w->_warriorsUpgrades->activeSelf());
    EXPECT_FALSE(w->isdead);
    // Index 0 is the first stat row, the one in force before any upgrade.
    EXPECT_EQ(w->_health, static_cast<float>(line.rows[0].Health));
    EXPECT_EQ(w->_attack, line.rows[0].Attack);
    EXPECT_FLOAT_EQ(w->_attackTimer, line.rows[0].AttackTimer);
    EXPECT_EQ(w->_skinMesh->material(), w->_upgradeMaterials[0]) << "equipment level 1";
  }
  for (ArcherAttack* a : FindObjectsOfType<ArcherAttack>()) {
    if (a->archerEnable == 0) continue;
    archers += 1;
    EXPECT_EQ(a->_attack, content.archers.rows[0].Attack);
    EXPECT_TRUE(a->_boxCollider->enabled());
  }
  // Comparing the totals catches a slot that was left out or filled by mistake, which the checks
  // on single units would pass over.
  EXPECT_EQ(swords, owned(content.sword.units));
  EXPECT_EQ(spears, owned(content.spear.units));
  EXPECT_EQ(archers, owned(content.archers.units));
  // The shared sounds are wired: the numbered effects, the music and the wallet's coin.
  ASSERT_TRUE(AudioManager::Instance);
  EXPECT_EQ(AudioManager::Instance->Sfx.size(), 23u);
  // Tests the source before its clip, so a missing source is a failed check and not a crash.
  for (const auto& sfx : AudioManager::Instance->Sfx) EXPECT_TRUE(sfx && sfx->clip);
  ASSERT_NE(AudioManager::Instance->music(), nullptr);
  EXPECT_TRUE(AudioManager::Instance->music()->loop);
  EXPECT_TRUE(Wallet::Instance->_audioSource && Wallet::Instance->_audioSource->clip);
}

TEST(DefendersLevelTest, TheFirstLevelOfAFreshInstallIsHeldByTheDefendersAlone) {
  test::TestWorld world;
  HeadlessPlay play(world.engine());
  ASSERT_TRUE(play.start());
  std::size_t mostInFlight = 0;
  while (play.report().outcome == LevelReport::Outcome::Playing && play.playTime() < 300.0) {
    play.step();
    // Projectiles come and go during play, so their number is taken after each step and only the
    // peak is kept.
    mostInFlight = std::max(mostInFlight, FindObjectsOfType<DamageProjectile>().size());
  }
  const LevelReport r = play.report();
  std::cout << r.line() << ", castle " << MainBuild::Instance->health << "/"
            << MainBuild::Instance->totalHealth << std::endl;
  // Also fails if the 300 s run out, because the outcome is then still Playing.
  EXPECT_EQ(r.outcome, LevelReport::Outcome::Won) << r.line();
  EXPECT_EQ(r.enemiesKilled, r.enemiesTotal);
  // Most of the attack never reached the wall: the rows stopped it.
  EXPECT_GT(MainBuild::Instance->health, MainBuild::Instance->totalHealth / 2);
  EXPECT_GE(mostInFlight, 2u) << "spears and arrows flew";
}

}  // namespace
}  // namespace rp

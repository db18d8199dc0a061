/*
 * Checks when AutoCaster picks a spell and which ones it may pick. The fixture's tests place
 * attackers at a distance x, run a frame and call choose(), whose empty result means no cast. The
 * last test instead lets AutoPlayer play from the boot scene and reads the spent uses from the
 * save.
 */
#include <gtest/gtest.h>

#include "app/AutoCaster.h"
#include "app/AutoPlayer.h"
#include "app/scenes/assembly/Scenes.h"
#include "tests/game/BattleFixture.h"
#include "tests/game/SpellFixture.h"

namespace rp {
namespace {

class AutoCasterTest : public ::testing::Test {
 protected:
  void crowdAt(float x, int count) {
    // The enemies share one x and stand a unit apart along z: a count of 8 fills z 0 to 7.
    for (int i = 0; i < count; ++i)
      test::StandingEnemy(Vector3(x, 0.0f, static_cast<float>(i)), 100, 0.4f, 1.8f);
  }
  void bossAt(float x) {
    GameObject* t = GameObject::CreateTemplate("Boss");
    // The tag is set on the template before Instantiate, so the boss is made from an object
    // already tagged.
    t->setTag(Boss::kTag);
    Instantiate(t->AddComponent<Boss>(), Vector3(x, 0.0f, 0.0f), math::Identity());
  }

  // Members are built in the order they are declared, and the spells and the caster both need the
  // world.
  test::TestWorld world;
  test::SpellFixture spells{world};
  AutoCaster caster{world.engine()};
};

TEST_F(AutoCasterTest, NothingIsCastWhileTheAttackersAreFarOff) {
  crowdAt(30.0f, 10);
  world.frames(1);
  EXPECT_FALSE(caster.choose());
}

TEST_F(AutoCasterTest, ACrowdNearTheCastleCallsForASpellButNotTheHeal) {
  crowdAt(5.0f, 8);
  world.frames(1);
  const std::optional<int> spell = caster.choose();
  ASSERT_TRUE(spell);
  EXPECT_NE(*spell, SpellsWrapper::kHeal);
}

TEST_F(AutoCasterTest, ABossInReachCallsForTheStunTheBomberOrTheMeteor) {
  bossAt(20.0f);
  world.frames(1);
  const std::optional<int> spell = caster.choose();
  ASSERT_TRUE(spell);
  EXPECT_TRUE(*spell == SpellsWrapper::kStun || *spell == SpellsWrapper::kBomber ||
              *spell == SpellsWrapper::kMeteor)
      << *spell;
}

TEST_F(AutoCasterTest, NothingIsCastThatCannotBePaidFor) {
  // With the free uses gone, only gems can pay for a spell.
  for (int i = 0; i < SpellsWrapper::kSpells; ++i) spells.book->freeLeft[i] = 0;
  crowdAt(5.0f, 8);
  world.frames(1);
  EXPECT_FALSE(caster.choose());
  // The purse now holds exactly the poison's price, so a dearer spell must not be chosen.
  PlayerPrefs::SetInt(keys::kGems, SpellsWrapper::Price(SpellsWrapper::kPoison));
  const std::optional<int> spell = caster.choose();
  ASSERT_TRUE(spell);
  EXPECT_LE(SpellsWrapper::Price(*spell), SpellsWrapper::Price(SpellsWrapper::kPoison));
}

// In the real game the autoplayer's spells go through the panel's buttons and the handles it drags.
TEST(AutoCasterPlayTest, TheAutoplayerCastsSpellsThroughThePanelInALevel) {
  test::TestWorld world;
  RegisterScenes(world.engine().scenes());
  world.engine().scenes().loadNow(kBootScene);
  AutoPlayer player(world.engine());
  Engine& engine = world.engine();
  // The loop ends at the first level result, when the player is stuck or after 200 seconds of game
  // time, so it cannot run forever.
  while (player.results().empty() && engine.clock().time < 200.0 && !player.stuck()) {
    player.beforeFrame();
    engine.step(test::TestWorld::kFrame);
  }
  ASSERT_FALSE(player.stuck()) << *player.stuck();
  int spent = 0;
  // A spell without a saved count reads as 3 and adds nothing; one with a single use left adds 2.
  for (int i = 0; i < SpellsWrapper::kSpells; ++i)
    spent += 3 - PlayerPrefs::GetInt(keys::Key(keys::kFreePower, i), 3);
  EXPECT_GT(spent, 0) << "free uses were spent through the panel";
}

}  // namespace
}  // namespace rp

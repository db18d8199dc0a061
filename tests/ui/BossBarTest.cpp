/*
 * Checks that the boss bar stays hidden without a boss, then follows the spawned boss's name and
 * health until it dies. The fixture stores progress, loads the game and taps Play; the test hurts
 * the boss directly and runs a frame before each look at the bar.
 */
#include "engine/ui/Image.h"
#include "tests/ui/ScreensFixture.h"
#include "ui/BossBar.h"

namespace rp {
namespace {

class BossBarTest : public test::ScreensTest {
 protected:
  void startLevel25() {
    // Stored levels count from zero, so 24 is level 25, and all three keys must be set before
    // loadGame() reads them.
    PlayerPrefs::SetInt(keys::kFirstStart, 1);
    PlayerPrefs::SetInt(keys::kLevel, 24);
    PlayerPrefs::SetInt(keys::kTutorialUI, 1);
    loadGame();
    tap("PlayButton");
    settle();
  }
  static BossBar& bar() { return *FindObjectOfType<BossBar>(); }
};

TEST_F(BossBarTest, TheBarNamesTheBossAndItsFillFollowsItsHealth) {
  startLevel25();
  world.frames(1);
  EXPECT_FALSE(bar().panel->activeInHierarchy()) << "no boss, no bar";
  Boss* boss = spawnBoss();
  ASSERT_NE(boss, nullptr) << "level 25 has a boss";
  world.frames(1);
  ASSERT_TRUE(bar().panel->activeInHierarchy());
  EXPECT_EQ(bar().shownBoss(), boss);
  EXPECT_FALSE(bar().nameText->text.empty());
  EXPECT_NE(bar().nameText->text, "Boss") << "the content names its bosses";
  EXPECT_FLOAT_EQ(bar().fill->fillAmount, 1.0f);

  const int start = boss->_startHealth;
  struct Step {
    int damage;
  };
  for (const Step step : {Step{start / 4}, Step{start / 3}, Step{1}}) {
    boss->TakeDamage(step.damage, 2);
    world.frames(1);
    EXPECT_NEAR(bar().fill->fillAmount, static_cast<float>(boss->_health) / static_cast<float>(start), 1e-4f);
    EXPECT_EQ(bar().healthText->text, std::to_string(boss->_health) + " / " + std::to_string(start));
  }
  // The full starting health is more than what is left, so this hit must kill.
  boss->TakeDamage(start, 2);
  world.frames(1);
  EXPECT_FALSE(bar().panel->activeInHierarchy()) << "a dead boss leaves no bar";
}

}  // namespace
}  // namespace rp

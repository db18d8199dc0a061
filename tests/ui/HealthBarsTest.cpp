/*
 * Checks that health bars appear over hurt units, go away when a unit dies, and look different for
 * friends and foes. Each test starts a level through the menu, waits for an enemy to arrive,
 * changes health directly and runs one frame so the bars catch up. Bars carry no link to their
 * unit here, so the tests match a fill to a unit by its fraction.
 */
#include "engine/ui/Image.h"
#include "game/battle/Enemy.h"
#include "game/defenders/WarriorAttack_1.h"
#include "tests/ui/ScreensFixture.h"
#include "ui/HealthBars.h"

namespace rp {
namespace {

class HealthBarsTest : public test::ScreensTest {
 protected:
  void startPlay() {
    PlayerPrefs::SetInt(keys::kFirstStart, 1);
    PlayerPrefs::SetInt(keys::kLevel, 3);
    PlayerPrefs::SetInt(keys::kTutorialUI, 1);
    loadGame();
    tap("PlayButton");
  }
  static HealthBars& bars() { return *FindObjectOfType<HealthBars>(); }
  // Steps up to 3000 frames until a living enemy exists and returns null if none came, so callers
  // must assert before using it.
  Enemy* firstEnemy() {
    for (int i = 0; i < 3000; ++i) {
      for (Enemy* e : FindObjectsOfType<Enemy>())
        if (!e->isdead) return e;
      world.frames(1);
    }
    return nullptr;
  }
  // The fills of the bars on the screen now.
  static std::vector<Image*> fills() {
    std::vector<Image*> out;
    for (Image* image : FindObjectsOfType<Image>())
      if (image->gameObject()->name() == "Fill" &&
          image->transform()->parent()->gameObject()->name() == "HealthBar")
        out.push_back(image);
    return out;
  }
};

TEST_F(HealthBarsTest, OnlyHurtUnitsShowABarAndItShowsWhatIsLeft) {
  startPlay();
  Enemy* enemy = firstEnemy();
  ASSERT_NE(enemy, nullptr);
  // Warriors hurt while the enemy was on its way are healed first, so the count taken below
  // changes only through the enemy.
  for (WarriorAttack_1* w : FindObjectsOfType<WarriorAttack_1>()) w->_health = w->_startHealth;
  world.frames(1);
  const int before = bars().shown();
  enemy->TakeDamage(enemy->_health / 2, 0);
  world.frames(1);
  EXPECT_EQ(bars().shown(), before + 1);
  bool found = false;
  for (Image* fill : fills()) found = found || std::abs(fill->fillAmount - enemy->healthFraction()) < 1e-4f;
  EXPECT_TRUE(found) << "no bar shows the enemy's half health";
  enemy->TakeDamage(1000000, 0);
  world.frames(1);
  EXPECT_EQ(bars().shown(), before) << "a dead unit keeps no bar";
}

TEST_F(HealthBarsTest, FriendsAndFoesBarsDifferInColourAndSize) {
  startPlay();
  Enemy* enemy = firstEnemy();
  ASSERT_NE(enemy, nullptr);
  WarriorAttack_1* warrior = nullptr;
  for (WarriorAttack_1* w : FindObjectsOfType<WarriorAttack_1>())
    if (!w->isdead && w->_startHealth > 0.0f) warrior = w;
  ASSERT_NE(warrior, nullptr);
  // The two fractions must differ for the fills to be told apart: an enemy at 100 of 100 drops to
  // 67, about 0.67, against the warrior's 0.5.
  enemy->TakeDamage(enemy->_health / 3, 0);
  warrior->_health = warrior->_startHealth * 0.5f;
  world.frames(1);
  std::vector<Image*> shown = fills();
  ASSERT_GE(shown.size(), 2u);
  Image* foe = nullptr;
  Image* friendBar = nullptr;
  for (Image* fill : shown) {
    if (std::abs(fill->fillAmount - 0.5f) < 1e-4f) friendBar = fill;
    if (std::abs(fill->fillAmount - enemy->healthFraction()) < 1e-4f) foe = fill;
  }
  ASSERT_NE(foe, nullptr);
  ASSERT_NE(friendBar, nullptr);
  EXPECT_NE(foe->color, friendBar->color);
  const Rectangle foeRect = foe->rect()->screenRect();
  const Rectangle friendRect = friendBar->rect()->screenRect();
  EXPECT_GT(foeRect.height, friendRect.height);
  EXPECT_GT(foeRect.width, friendRect.width);
}

}  // namespace
}  // namespace rp

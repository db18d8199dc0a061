/*
 * Taps a real enemy through the input system and follows the damage number and spark that appear.
 * The helpers wait for an enemy in a comfortable part of the screen, project its body to screen
 * coordinates and press there. Time is then advanced by shares of the number's lifetime, to see it
 * rise, fade and vanish.
 */
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/battle/Enemy.h"
#include "game/upgrades/TapDamage.h"
#include "tests/ui/ScreensFixture.h"
#include "ui/HitMarks.h"

namespace rp {
namespace {

class HitMarksTest : public test::ScreensTest {
 protected:
  void startPlay() {
    PlayerPrefs::SetInt(keys::kFirstStart, 1);
    PlayerPrefs::SetInt(keys::kLevel, 3);
    PlayerPrefs::SetInt(keys::kTutorialUI, 1);
    loadGame();
    tap("PlayButton");
  }
  // The first enemy well inside the field, with health to spare for a tap.
  Enemy* enemyInView() {
    for (int i = 0; i < 3000; ++i) {
      for (Enemy* e : FindObjectsOfType<Enemy>()) {
        const Collider* body = e->GetComponent<Collider>();
        // Health above one tap's damage means the enemy survives the hit.
        if (e->isdead || body == nullptr || e->_health <= TapDamage::TapDamageValue) continue;
        const Vector3 s = Camera::main()->WorldToScreenPoint(body->bounds().center);
        const Display& d = world.engine().system<Display>();
        // A point behind the camera has no useful screen position, hence the check on z. On a 1000
        // by 2000 screen the accepted area is x 250 to 750 and y 600 to 1200.
        if (s.z > 0.0f && s.x > d.width() * 0.25f && s.x < d.width() * 0.75f && s.y > d.height() * 0.3f &&
            s.y < d.height() * 0.6f)
          return e;
      }
      world.frames(1);
    }
    return nullptr;
  }
  // Projects the position just before pressing, since enemies move. The frame between press and
  // release lets the game see the touch begin.
  void tapOn(const Enemy& enemy) {
    const Vector3 s = Camera::main()->WorldToScreenPoint(enemy.GetComponent<Collider>()->bounds().center);
    Input& input = world.engine().system<Input>();
    input.injectPointer(TouchPhase::Began, s.x, s.y);
    world.frames(1);
    input.injectPointer(TouchPhase::Ended, s.x, s.y);
  }
  static HitMarks& marks() { return *FindObjectOfType<HitMarks>(); }
  static const HitMarks::Mark* shownMark() {
    for (const HitMarks::Mark& m : marks().marks())
      if (m.number && m.number->gameObject()->activeInHierarchy()) return &m;
    return nullptr;
  }
};

TEST_F(HitMarksTest, ATapOnAnEnemyShowsTheDamageDealtRisingAndFadingOverASpark) {
  startPlay();
  Enemy* enemy = enemyInView();
  ASSERT_NE(enemy, nullptr);
  // With no mark showing beforehand, the one found later must come from this tap.
  ASSERT_EQ(shownMark(), nullptr);
  const int before = enemy->_health;
  tapOn(*enemy);
  const int dealt = before - enemy->_health;
  ASSERT_GT(dealt, 0) << "the tap missed the enemy";
  const HitMarks::Mark* mark = shownMark();
  ASSERT_NE(mark, nullptr) << "a tap that struck shows a mark";
  EXPECT_EQ(mark->number->text, std::to_string(dealt));
  EXPECT_TRUE(mark->spark->gameObject()->activeInHierarchy());
  const float y0 = mark->number->rect()->screenRect().y;
  const float a0 = mark->number->color.a;

  // Together the two advances cover 1.6 lifetimes: the first stops at 0.6, with the same mark
  // still up, and the second runs well past the end.
  world.advance(HitMarks::kNumberSeconds * 0.6);
  ASSERT_EQ(shownMark(), mark);
  EXPECT_FALSE(mark->spark->gameObject()->activeInHierarchy()) << "the spark is a short burst";
  EXPECT_GT(mark->number->rect()->screenRect().y, y0) << "the number rises";
  EXPECT_LT(mark->number->color.a, a0) << "and fades";

  world.advance(HitMarks::kNumberSeconds);
  EXPECT_EQ(shownMark(), nullptr) << "and is gone";
}

}  // namespace
}  // namespace rp

#include <sstream>
#include <string>
#include <vector>

#include "engine/render/Display.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"
#include "tests/ui/ScreensFixture.h"
#include "ui/FieldAnchor.h"

namespace rp {
namespace {

struct Shape {
  const char* name;
  int width;
  int height;
};

// One thing a player reads or touches, where it stands on the screen.
struct Control {
  std::string path;
  Transform* transform = nullptr;
  Rectangle rect;
};

std::string PathOf(const Transform& t) {
  std::string path = t.gameObject()->name();
  for (const Transform* p = t.parent(); p != nullptr; p = p->parent())
    path = p->gameObject()->name() + "/" + path;
  return path;
}

bool Inside(const Transform& child, const Transform& ancestor) {
  for (const Transform* p = child.parent(); p != nullptr; p = p->parent())
    if (p == &ancestor) return true;
  return false;
}

bool FadedOut(const Transform& t) {
  for (const Transform* p = &t; p != nullptr; p = p->parent()) {
    const auto* group = p->gameObject()->GetComponent<CanvasGroup>();
    if (group != nullptr && group->alpha <= 0.0f) return true;
  }
  return false;
}

// Labels over a unit and buttons on a field spot follow the battle, not the screen layout.
bool FollowsTheField(const Transform& t) {
  for (const Transform* p = &t; p != nullptr; p = p->parent())
    if (p->gameObject()->name() == "HealthCanvas" || p->gameObject()->GetComponent<FieldAnchor>() != nullptr)
      return true;
  return false;
}

std::vector<Control> VisibleControls() {
  std::vector<Control> out;
  for (UiRect* r : FindObjectsOfType<UiRect>()) {
    GameObject* object = r->gameObject();
    if (!object->activeInHierarchy() || FadedOut(*r->transform()) || FollowsTheField(*r->transform()))
      continue;
    const auto* text = object->GetComponent<Text>();
    const bool readable = text != nullptr && !text->text.empty() && text->color.a > 0.0f;
    if (!readable && object->GetComponent<Selectable>() == nullptr) continue;
    const Rectangle rect = r->screenRect();
    if (rect.width <= 0.5f || rect.height <= 0.5f) continue;
    out.push_back({PathOf(*r->transform()), r->transform(), rect});
  }
  return out;
}

bool Overlap(const Rectangle& a, const Rectangle& b) {
  constexpr float kTouch = 0.5f;  // sharing an edge is not covering
  return a.xMin() + kTouch < b.xMax() && b.xMin() + kTouch < a.xMax() && a.yMin() + kTouch < b.yMax() &&
         b.yMin() + kTouch < a.yMax();
}

// The overlaps and the strays of what is on the screen now, one line each; empty when the layout holds.
std::string LayoutFaults(const Display& display) {
  const std::vector<Control> controls = VisibleControls();
  std::ostringstream faults;
  constexpr float kSlack = 1.0f;
  for (const Control& c : controls) {
    if (c.rect.xMin() < -kSlack || c.rect.yMin() < -kSlack || c.rect.xMax() > display.width() + kSlack ||
        c.rect.yMax() > display.height() + kSlack)
      faults << "off the screen: " << c.path << "\n";
  }
  for (std::size_t i = 0; i < controls.size(); ++i) {
    for (std::size_t j = i + 1; j < controls.size(); ++j) {
      const Control& a = controls[i];
      const Control& b = controls[j];
      if (Inside(*a.transform, *b.transform) || Inside(*b.transform, *a.transform)) continue;
      if (Overlap(a.rect, b.rect)) faults << "overlap: " << a.path << " and " << b.path << "\n";
    }
  }
  return faults.str();
}

// The menu and the battle HUD on every common screen shape, and letterboxed in a window taller than
// wide: no two texts or controls cover each other and nothing leaves the screen.
class ScreenShapesTest : public test::ScreensTest, public ::testing::WithParamInterface<Shape> {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    world.engine().system<Display>().setSize(GetParam().width, GetParam().height);
    PlayerPrefs::SetInt(keys::kFirstStart, 1);
    PlayerPrefs::SetInt(keys::kLevel, 9);  // past the first level's hints
    PlayerPrefs::SetInt(keys::kTutorialUI, 1);
    PlayerPrefs::SetFloat(keys::kMoney, 5000.0f);
    PlayerPrefs::SetInt(keys::kGems, 50);
  }
  const Display& display() { return world.engine().system<Display>(); }
};

TEST_P(ScreenShapesTest, TheMenuLaysOutWithNothingCoveredOrOffTheScreen) {
  loadGame();
  settle();
  EXPECT_EQ(LayoutFaults(display()), "");
}

TEST_P(ScreenShapesTest, TheBattleHudLaysOutWithNothingCoveredOrOffTheScreen) {
  loadGame();
  tap("PlayButton");
  settle();
  world.advance(3.0);
  EXPECT_EQ(LayoutFaults(display()), "");
}

// The boss's bar in its slot: its name, frame and number cover nothing of the HUD on any shape.
TEST_P(ScreenShapesTest, TheBossBarStaysClearOfTheHud) {
  PlayerPrefs::SetInt(keys::kLevel, 24);
  loadGame();
  tap("PlayButton");
  settle();
  Boss* boss = spawnBoss();
  ASSERT_NE(boss, nullptr);
  boss->TakeDamage(boss->_startHealth / 3, 2);
  world.frames(1);
  Transform* slot = nullptr;
  for (UiRect* r : FindObjectsOfType<UiRect>())
    if (r->gameObject()->name() == "BossBar") slot = r->transform();
  ASSERT_NE(slot, nullptr);
  std::vector<Rectangle> bar{slot->GetComponent<UiRect>()->screenRect()};
  for (UiRect* r : FindObjectsOfType<UiRect>())
    if (r->gameObject()->activeInHierarchy() && Inside(*r->transform(), *slot))
      bar.push_back(r->screenRect());
  ASSERT_GE(bar.size(), 4u) << "the name, the frame, the fill and the number show";
  for (const Control& c : VisibleControls()) {
    if (c.transform == slot || Inside(*c.transform, *slot)) continue;
    for (const Rectangle& part : bar) EXPECT_FALSE(Overlap(part, c.rect)) << "the boss bar covers " << c.path;
  }
  EXPECT_EQ(LayoutFaults(display()), "");
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapesTest,
                         ::testing::Values(Shape{"Tablet4x3", 2048, 1536}, Shape{"Wide16x9", 1920, 1080},
                                           Shape{"Phone19x9", 2340, 1080}, Shape{"Phone20x9", 2400, 1080},
                                           Shape{"Phone21x9", 2520, 1080},
                                           Shape{"PortraitWindow", 1080, 1920}),
                         [](const ::testing::TestParamInfo<Shape>& shape) {
                           return std::string(shape.param.name);
                         });

}  // namespace
}  // namespace rp

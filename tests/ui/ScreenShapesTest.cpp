#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/Display.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"
#include "tests/ui/ScreensFixture.h"
#include "ui/FieldAnchor.h"
#include "ui/SettingsWindow.h"

namespace rp {
namespace {

struct Shape {
  const char* name;
  int width;
  int height;
};

void PrintTo(const Shape& shape, std::ostream* out) {
  *out << shape.name;
}

std::ostream& operator<<(std::ostream& out, const Rectangle& r) {
  return out << "(" << r.x << ", " << r.y << " " << r.width << "x" << r.height << ")";
}

// The smallest finger target on a phone: 48 dp, where a dp is 1/160 inch. On the reference phone (6.5",
// 2400 × 1080, about 405 dots an inch) that is 121.5 pixels, and on its 1080 lines the canvas shows one
// reference unit per pixel.
constexpr float kTouchTarget = 48.0f * 405.0f / 160.0f;

// One thing a player reads or touches, where it stands on the screen: for a text, its box and the lines
// as drawn, wherever they reach.
struct Control {
  std::string path;
  Transform* transform = nullptr;
  Rectangle rect;
};

Rectangle Union(const Rectangle& a, const Rectangle& b) {
  const float x0 = std::min(a.xMin(), b.xMin()), y0 = std::min(a.yMin(), b.yMin());
  const float x1 = std::max(a.xMax(), b.xMax()), y1 = std::max(a.yMax(), b.yMax());
  return {x0, y0, x1 - x0, y1 - y0};
}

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

bool Visible(const UiRect& r) {
  return r.gameObject()->activeInHierarchy() && !FadedOut(*r.transform());
}

// On the screen and laid out with it rather than with the field.
bool Shown(const UiRect& r) {
  return Visible(r) && !FollowsTheField(*r.transform());
}

// What is on the screen under `root` (everything when null).
std::vector<Control> VisibleControls(const Transform* root = nullptr) {
  std::vector<Control> out;
  for (UiRect* r : FindObjectsOfType<UiRect>()) {
    if (!Shown(*r) || (root != nullptr && r->transform() != root && !Inside(*r->transform(), *root)))
      continue;
    const auto* text = r->gameObject()->GetComponent<Text>();
    const bool readable = text != nullptr && !text->text.empty() && text->color.a > 0.0f;
    if (!readable && r->gameObject()->GetComponent<Selectable>() == nullptr) continue;
    Rectangle rect = r->screenRect();
    if (rect.width <= 0.5f || rect.height <= 0.5f) continue;
    if (readable && text->renderedImage()) rect = Union(rect, text->drawnScreenRect());
    out.push_back({PathOf(*r->transform()), r->transform(), rect});
  }
  return out;
}

// Where each control on the screen (under `root` when given), the field's buttons too, takes a finger:
// around every graphic under it that takes presses.
std::vector<Control> HitAreas(const Transform* root) {
  std::vector<Control> out;
  for (Selectable* s : FindObjectsOfType<Selectable>()) {
    UiRect* own = s->rect();
    if (own == nullptr || !Visible(*own) || !s->IsInteractable()) continue;
    if (root != nullptr && !Inside(*own->transform(), *root)) continue;
    std::optional<Rectangle> area;
    for (Graphic* g : FindObjectsOfType<Graphic>()) {
      UiRect* r = g->rect();
      if (!g->raycastTarget || r == nullptr || !Visible(*r)) continue;
      if (g->gameObject()->GetComponentInParent<Selectable>() != s) continue;
      area = area ? Union(*area, r->screenRect()) : r->screenRect();
    }
    if (area) out.push_back({PathOf(*own->transform()), own->transform(), *area});
  }
  return out;
}

bool Overlap(const Rectangle& a, const Rectangle& b) {
  constexpr float kTouch = 0.5f;  // sharing an edge is not covering
  return a.xMin() + kTouch < b.xMax() && b.xMin() + kTouch < a.xMax() && a.yMin() + kTouch < b.yMax() &&
         b.yMin() + kTouch < a.yMax();
}

// The overlaps and the strays of what is on the screen now (under `root` when given), one line each;
// empty when the layout holds.
std::string LayoutFaults(const Display& display, const Transform* root = nullptr) {
  const std::vector<Control> controls = VisibleControls(root);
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
  // Two controls whose hit areas meet would both claim a press there.
  const std::vector<Control> areas = HitAreas(root);
  for (std::size_t i = 0; i < areas.size(); ++i)
    for (std::size_t j = i + 1; j < areas.size(); ++j)
      if (Overlap(areas[i].rect, areas[j].rect) && !Inside(*areas[i].transform, *areas[j].transform) &&
          !Inside(*areas[j].transform, *areas[i].transform))
        faults << "shared press: " << areas[i].path << " " << areas[i].rect << " and " << areas[j].path << " "
               << areas[j].rect << "\n";
  return faults.str();
}

// The real game scene on a screen of this shape at this text size, for a returning player.
class ShapeFixture : public test::ScreensTest {
 protected:
  void prepare(const Shape& shape, int textSize) {
    world.engine().system<Display>().setSize(shape.width, shape.height);
    PlayerPrefs::SetInt(keys::kFirstStart, 1);
    PlayerPrefs::SetInt(keys::kLevel, 9);  // past the first level's hints
    PlayerPrefs::SetInt(keys::kTutorialUI, 1);
    PlayerPrefs::SetFloat(keys::kMoney, 5000.0f);
    PlayerPrefs::SetInt(keys::kGems, 50);
    PlayerPrefs::SetInt(keys::kTextSize, textSize);
  }
  const Display& display() { return world.engine().system<Display>(); }
};

// The menu, the battle HUD and the windows over them on every common screen shape, and letterboxed in a
// window taller than wide, at every text size: no two texts or controls cover each other and nothing
// leaves the screen.
class ScreenShapesTest : public ShapeFixture, public ::testing::WithParamInterface<std::tuple<Shape, int>> {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    prepare(std::get<0>(GetParam()), std::get<1>(GetParam()));
  }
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

// The check sees a text where its lines are drawn, not only its box: a label run on past its box onto
// its neighbour is a fault.
class LayoutCheckTest : public ShapeFixture {};

TEST_F(LayoutCheckTest, ATextRunningPastItsBoxIsSeen) {
  prepare({"Wide16x9", 1920, 1080}, 100);
  loadGame();
  settle();
  ASSERT_EQ(LayoutFaults(display()), "");
  Text* caption = nullptr;
  for (Text* t : FindObjectsOfType<Text>())
    if (t->text == "Music") caption = t;
  ASSERT_NE(caption, nullptr);
  caption->horizontalOverflow = HorizontalWrapMode::Overflow;
  caption->text = "Music and every other sound of the game";
  world.frames(1);
  const std::string faults = LayoutFaults(display());
  EXPECT_NE(faults.find("overlap: "), std::string::npos) << faults;
  EXPECT_NE(faults.find(PathOf(*caption->transform())), std::string::npos) << faults;
}

// Each main window, open over the screen it belongs to: its own texts and buttons hold together.
TEST_P(ScreenShapesTest, TheWindowsLayOutWithNothingCoveredOrOffTheScreen) {
  struct Window {
    const char* name;
    bool inBattle;
    std::function<Ref<UiWindow>()> open;
  };
  const Window windows[] = {
      {"settings", false,
       [] {
         SettingsWindow* settings = FindObjectOfType<SettingsWindow>();
         settings->Open();
         return settings->window;
       }},
      {"pause", true,
       [] {
         GameUI::Instance->PauseActive();
         return GameUI::Instance->PauseWindow;
       }},
      {"win", true,
       [] {
         GameUI::Instance->PlayerWinner();
         return GameUI::Instance->WinnerWindow;
       }},
      {"failed", true,
       [] {
         GameUI::Instance->LevelFailed();
         return GameUI::Instance->FailedWindow;
       }},
      {"upgrade", true,
       [] {
         GameUI::Instance->AdsWarrioirUpgrade();
         return GameUI::Instance->AdsWindowsUI;
       }},
      {"time bonus", true,
       [] {
         GameUI::Instance->timer_2X();
         return GameUI::Instance->HeaderAdsUI;
       }},
  };
  for (const Window& w : windows) {
    loadGame();
    if (w.inBattle) tap("PlayButton");
    settle();
    const Ref<UiWindow> window = w.open();
    settle();
    ASSERT_TRUE(shown(window)) << w.name;
    EXPECT_EQ(LayoutFaults(display(), window->transform()), "") << w.name;
  }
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

const Shape kShapes[] = {{"Tablet4x3", 2048, 1536}, {"Wide16x9", 1920, 1080},
                         {"Phone19x9", 2340, 1080}, {"Phone20x9", 2400, 1080},
                         {"Phone21x9", 2520, 1080}, {"PortraitWindow", 1080, 1920}};

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapesTest,
                         ::testing::Combine(::testing::ValuesIn(kShapes), ::testing::Values(100, 125, 150)),
                         [](const ::testing::TestParamInfo<std::tuple<Shape, int>>& p) {
                           return std::string(std::get<0>(p.param).name) + "Text" +
                                  std::to_string(std::get<1>(p.param));
                         });

// Every control a finger can reach is at least 48 dp each way at phone size, and no two take the same
// press.
class TouchTargetsTest : public ShapeFixture, public ::testing::WithParamInterface<Shape> {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    prepare(GetParam(), 100);
  }
  // Under `root` when given: an open window's backdrop takes every press around it.
  std::string targetFaults(const Transform* root = nullptr) {
    std::ostringstream faults;
    for (const Control& a : HitAreas(root))
      if (a.rect.width + 0.5f < kTouchTarget || a.rect.height + 0.5f < kTouchTarget)
        faults << "small: " << a.path << " " << a.rect.width << "x" << a.rect.height << "\n";
    return faults.str() + LayoutFaults(display(), root);
  }
};

TEST_P(TouchTargetsTest, EveryMenuControlTakesAFingertip) {
  loadGame();
  settle();
  EXPECT_EQ(targetFaults(), "");
}

TEST_P(TouchTargetsTest, EveryBattleControlTakesAFingertip) {
  loadGame();
  tap("PlayButton");
  settle();
  world.advance(3.0);
  EXPECT_EQ(targetFaults(), "");
}

// The close crosses and the buttons of the windows, each open over its screen.
TEST_P(TouchTargetsTest, EveryWindowControlTakesAFingertip) {
  loadGame();
  settle();
  SettingsWindow* settings = FindObjectOfType<SettingsWindow>();
  settings->Open();
  settle();
  EXPECT_EQ(targetFaults(settings->window->transform()), "") << "settings";
  settings->window->gameObject()->SetActive(false);
  tap("PlayButton");
  settle();
  GameUI& ui = hud();
  const std::pair<void (GameUI::*)(), Ref<UiWindow> GameUI::*> windows[] = {
      {&GameUI::AdsWarrioirUpgrade, &GameUI::AdsWindowsUI},
      {&GameUI::AdsAdd1k_Coins, &GameUI::HeaderAdsUI},
      {&GameUI::PauseActive, &GameUI::PauseWindow},
  };
  for (const auto& [open, window] : windows) {
    (ui.*open)();
    settle();
    ASSERT_TRUE(shown(ui.*window));
    EXPECT_EQ(targetFaults((ui.*window)->transform()), "") << (ui.*window)->gameObject()->name();
    (ui.*window)->gameObject()->SetActive(false);
  }
}

INSTANTIATE_TEST_SUITE_P(Phones, TouchTargetsTest, ::testing::Values(kShapes[2], kShapes[3], kShapes[4]),
                         [](const ::testing::TestParamInfo<Shape>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace rp

/*
 * Checks how controls are placed, drawn and hit on screens of different shapes. The first tests
 * cover the canvas scale formulas alone; the later ones build controls after setScreen and compare
 * their screen rectangles, overlay quads and hit results with numbers worked out by hand. Screen
 * rectangles and pointer positions have y growing upwards from the bottom, while overlay quads
 * measure y down from the top. The last part follows a press through the UI to the world behind
 * it, which may receive it only where no control takes it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/UiTesting.h"

namespace rp {
namespace {

using test::UiFixture;

// The position is the lower left corner in pixels. A failure is reported at the lines in here, so
// the text in what is needed to tell which control was wrong.
void ExpectRect(const Rectangle& r, float x, float y, float w, float h, const char* what) {
  constexpr float kTolerance = 0.01f;
  EXPECT_NEAR(r.x, x, kTolerance) << what;
  EXPECT_NEAR(r.y, y, kTolerance) << what;
  EXPECT_NEAR(r.width, w, kTolerance) << what;
  EXPECT_NEAR(r.height, h, kTolerance) << what;
}

// The factor is the width ratio and the height ratio, each raised to its share of the blend and
// multiplied.
TEST(CanvasScale, BlendsWidthAndHeightInLogSpace) {
  const Vector2 ref(1920, 1080);
  EXPECT_FLOAT_EQ(Canvas::ScaleFactor({1920, 1080}, ref, 0.5f), 1.0f);
  EXPECT_FLOAT_EQ(Canvas::ScaleFactor({1280, 720}, ref, 0.5f), 2.0f / 3.0f);
  // The ratios are 0.5625 and 1.7778, and their even blend in log space is exactly 1. A plain
  // average would give 1.17.
  EXPECT_NEAR(Canvas::ScaleFactor({1080, 1920}, ref, 0.5f), 1.0f,
              1e-5f);  // tall: width and height balance out
  // Weight 0 uses the width alone, 1080 / 1920; weight 1, in the next check, uses the height
  // alone.
  EXPECT_NEAR(Canvas::ScaleFactor({1080, 1920}, ref, 0.0f), 0.5625f, 1e-5f);
  EXPECT_NEAR(Canvas::ScaleFactor({2340, 1080}, ref, 1.0f), 1.0f, 1e-5f);
  // An empty screen would mean the logarithm of zero, so the factor falls back to 1.
  EXPECT_FLOAT_EQ(Canvas::ScaleFactor({0, 0}, ref, 0.5f), 1.0f);  // no screen yet
}

TEST(CanvasScale, AnExpandingCanvasKeepsTheWholeReferenceOnEveryShape) {
  const Vector2 ref(1920, 1080);
  for (const Vector2 screen : {Vector2(2048, 1536), Vector2(1920, 1080), Vector2(2340, 1080),
                               Vector2(2400, 1080), Vector2(2520, 1080), Vector2(1280, 720)}) {
    // The canvas size in units. For 2048 × 1536 the ratios are 1.067 and 1.422; the smaller one is
    // used and gives 1920 × 1440.
    const Vector2 units = screen / Canvas::ExpandFactor(screen, ref);
    EXPECT_GE(units.x, ref.x - 0.01f) << screen.x << "x" << screen.y;
    EXPECT_GE(units.y, ref.y - 0.01f) << screen.x << "x" << screen.y;
    // One side has to match the reference exactly, otherwise a larger factor would also have
    // fitted and the controls would be needlessly small.
    EXPECT_TRUE(std::abs(units.x - ref.x) < 0.01f || std::abs(units.y - ref.y) < 0.01f) << "it fits one side";
  }
  EXPECT_FLOAT_EQ(Canvas::ExpandFactor({0, 0}, ref), 1.0f);
}

// The pointers are null until buildHud runs, and each test sets its screen before calling it.
class UiLayoutTest : public UiFixture {
 protected:
  // The controls of a phone HUD, each anchored a different way.
  void buildHud() {
    ui.theme().cornerRadius = 0;
    Canvas* hud = ui.canvas("HUD");
    // Offsets are in reference units with y upwards, so -20 moves the panel down from the top
    // edge.
    topLeft = ui.panel(hud, "Gold", {Anchor::TopLeft, {20, -20}, {200, 100}});
    topBar = ui.panel(hud, "Bar", {Anchor::StretchTop, {0, 0}, {0, 120}});
    center = ui.panel(hud, "Dialog", {Anchor::Center, {0, 0}, {400, 200}});
    right = ui.panel(hud, "Pause", {Anchor::Right, {-20, 0}, {100, 100}});
    // Filled with a margin of 10 on each side, so its size comes from the parent: 400 × 200
    // becomes 380 × 180.
    inner = ui.panel(center, "Inner", Place::Fill(10));
  }
  Image* topLeft = nullptr;
  Image* topBar = nullptr;
  Image* center = nullptr;
  Image* right = nullptr;
  Image* inner = nullptr;
};

TEST_F(UiLayoutTest, ControlsFollowTheirAnchorsOnAReferenceScreen) {
  setScreen(1920, 1080);
  buildHud();
  // At scale 1 the numbers can be checked directly: the top is 1080, less the offset of 20 and the
  // height of 100, which leaves 960.
  ExpectRect(topLeft->rect()->screenRect(), 20, 960, 200, 100, "top left");
  ExpectRect(topBar->rect()->screenRect(), 0, 960, 1920, 120, "stretched bar");
  ExpectRect(center->rect()->screenRect(), 760, 440, 400, 200, "centre");
  ExpectRect(right->rect()->screenRect(), 1800, 490, 100, 100, "right");
  ExpectRect(inner->rect()->screenRect(), 770, 450, 380, 180, "filled child");
}

TEST_F(UiLayoutTest, ASmallerScreenScalesEverythingDown) {
  setScreen(1280, 720);
  buildHud();
  const float s = 2.0f / 3.0f;
  // The 120 is the offset of 20 plus the height of 100. Both shrink with the scale, while the
  // anchor stays at the real top edge of 720.
  ExpectRect(topLeft->rect()->screenRect(), 20 * s, 720 - 120 * s, 200 * s, 100 * s, "top left");
  ExpectRect(topBar->rect()->screenRect(), 0, 720 - 120 * s, 1280, 120 * s, "stretched bar");
  ExpectRect(center->rect()->screenRect(), 640 - 200 * s, 360 - 100 * s, 400 * s, 200 * s, "centre");
  ExpectRect(right->rect()->screenRect(), 1280 - 120 * s, 360 - 50 * s, 100 * s, 100 * s, "right");
}

TEST_F(UiLayoutTest, ATallScreenLaysTheControlsOutInItsLandscapeBand) {
  setScreen(1080, 1920);  // letterboxed to a 1080 × 607 view
  buildHud();
  const float h = 607.0f;
  // The band is 607.5 pixels high, cut to 607, so the height ratio of 0.5620 is just below the
  // width ratio of 0.5625 and decides the scale. The two differ by 0.09 pixels over 200 units,
  // which the tolerance in ExpectRect is fine enough to notice.
  const float s = h / 1080.0f;
  ExpectRect(topLeft->rect()->screenRect(), 20 * s, h - 120 * s, 200 * s, 100 * s, "top left");
  ExpectRect(topBar->rect()->screenRect(), 0, h - 120 * s, 1080, 120 * s, "stretched bar");
  ExpectRect(center->rect()->screenRect(), 540 - 200 * s, h / 2 - 100 * s, 400 * s, 200 * s, "centre");
  ExpectRect(right->rect()->screenRect(), 1080 - 120 * s, h / 2 - 50 * s, 100 * s, 100 * s, "right");
}

TEST_F(UiLayoutTest, TheOverlayMatchesTheLayoutFromTheTopLeft) {
  setScreen(1280, 720);
  buildHud();
  world.frames(1);
  // Drawn back to front: parents before children, siblings in order.
  ASSERT_EQ(overlay().size(), 5u);
  const ScreenQuad& q = overlay()[0];
  const float s = 2.0f / 3.0f;
  EXPECT_NEAR(q.x, 20 * s, 0.01f);
  // The same panel has y 640 in its screen rectangle; here the distance is taken from the top, so
  // it is 13.3.
  EXPECT_NEAR(q.y, 20 * s, 0.01f);  // 20 units below the top edge
  EXPECT_NEAR(q.width, 200 * s, 0.01f);
  EXPECT_NEAR(q.height, 100 * s, 0.01f);
  EXPECT_EQ(q.color, ui.theme().panel);
  // The inner panel was created last but comes at index 3, ahead of the pause button, because a
  // parent's children are drawn before its next sibling.
  EXPECT_NEAR(overlay()[3].x, overlay()[2].x + 10 * s, 0.01f);  // the inner panel, right after its parent
}

// A rounded panel is a small sliced picture: its corners keep their size on any rectangle (shrinking
// together only where the rectangle is smaller than two corners), the parts between them stretch.
TEST_F(UiLayoutTest, ARoundedPanelKeepsItsCornersAndStretchesTheRest) {
  setScreen(1280, 720);
  const float s = 2.0f / 3.0f;
  // Set before the panels are made, as their sprite is chosen when they are built.
  ui.theme().cornerRadius = 20;
  Canvas* hud = ui.canvas("HUD");
  Image* wide = ui.panel(hud, "Wide", {Anchor::TopLeft, {0, 0}, {400, 200}});
  Image* small = ui.panel(hud, "Small", {Anchor::BottomLeft, {0, 0}, {30, 30}});
  ASSERT_TRUE(wide->sprite && wide->sprite->border.any());
  EXPECT_LT(wide->sprite->width, 100) << "painted once, not at the panel's size";
  const float corner = static_cast<float>(wide->sprite->border.left);
  world.frames(1);
  // Picks out a panel's pieces by their image. This needs the two panels to have different
  // sprites: with a shared one, both lists would hold all 13 pieces.
  const auto piecesOf = [&](const Image* panel) {
    std::vector<ScreenQuad> pieces;
    for (const ScreenQuad& q : overlay()) {
      if (q.image == panel->sprite) pieces.push_back(q);
    }
    return pieces;
  };
  const std::vector<ScreenQuad> pieces = piecesOf(wide);
  ASSERT_EQ(pieces.size(), 9u);
  // In rows from the top: corner, edge, corner.
  EXPECT_NEAR(pieces[0].x, 0.0f, 0.01f);
  EXPECT_NEAR(pieces[0].width, corner * s, 0.01f);
  EXPECT_NEAR(pieces[0].height, corner * s, 0.01f);
  // The edge takes what the two corners leave over, so only this part depends on the panel's
  // width.
  EXPECT_NEAR(pieces[1].width, (400 - 2 * corner) * s, 0.01f);
  EXPECT_NEAR(pieces[2].x + pieces[2].width, 400 * s, 0.01f);
  EXPECT_NEAR(pieces[4].height, (200 - 2 * corner) * s, 0.01f);
  EXPECT_FLOAT_EQ(pieces[0].uv.x, 0.0f);
  // The middle piece starts in the picture where the left border ends, as a fraction of the
  // sprite's width.
  EXPECT_FLOAT_EQ(pieces[4].uv.x, corner / static_cast<float>(wide->sprite->width));
  EXPECT_FLOAT_EQ(pieces[8].uv.z, 1.0f);
  // Smaller than two corners: only the corners, shrunk to meet.
  const std::vector<ScreenQuad> corners = piecesOf(small);
  // The edges and the middle have no size left and are not drawn. Two corners share 30 units, so
  // each gets 15, which are 10 pixels here.
  ASSERT_EQ(corners.size(), 4u);
  for (const ScreenQuad& q : corners) EXPECT_NEAR(q.width, 15 * s, 0.01f);
}

TEST_F(UiLayoutTest, ScaleAndTurnActAboutThePivot) {
  setScreen(1920, 1080);
  ui.theme().cornerRadius = 0;  // one quad
  Canvas* hud = ui.canvas("HUD");
  Image* wheel = ui.panel(hud, "Wheel", {Anchor::Center, {0, 0}, {200, 100}});
  wheel->transform()->setLocalScale({2, 2, 1});
  ExpectRect(wheel->rect()->screenRect(), 760, 440, 400, 200, "doubled about the centre");
  // The scale is put back first, so that the turn is measured on its own.
  wheel->transform()->setLocalScale({1, 1, 1});
  wheel->transform()->setLocalEulerAngles({0, 0, 90});
  // The screen rectangle is the upright box around the turned panel: 200 × 100 becomes 100 × 200
  // about the same centre at 960, 540.
  ExpectRect(wheel->rect()->screenRect(), 910, 440, 100, 200, "turned a quarter");
  world.frames(1);
  ASSERT_EQ(overlay().size(), 1u);
  EXPECT_NEAR(overlay()[0].rotationDegrees, 90.0f, 1e-3f);
  EXPECT_NEAR(overlay()[0].width, 200.0f, 1e-3f);  // the quad keeps its own size and turns
}

TEST_F(UiLayoutTest, HitTestsFindTheFrontMostControlAtBothScreenSizes) {
  for (const auto& [w, h] : {std::pair{1920, 1080}, std::pair{1280, 720}}) {
    setScreen(w, h);
    Canvas* back = ui.canvas("Back", 0);
    Canvas* front = ui.canvas("Front", 5);
    Image* field = ui.panel(back, "Field", Place::Fill());
    Image* under = ui.panel(back, "Under", {Anchor::Center, {0, 0}, {600, 400}});
    Image* over = ui.panel(back, "Over", {Anchor::Center, {100, 0}, {600, 400}});
    Image* popup = ui.panel(front, "Popup", {Anchor::Center, {-250, 0}, {100, 100}});
    // The tree is built by hand from the current objects, so hits can be tested without sending
    // any input.
    const UiTree tree = UiTree::Build(world.engine());
    auto hitAt = [&](Vector2 p) -> GameObject* {
      const int i = tree.raycast(p);
      return i < 0 ? nullptr : tree.node(i).object;
    };
    const Vector2 mid(static_cast<float>(w) / 2, static_cast<float>(h) / 2);
    const float s = static_cast<float>(w) / 1920.0f;
    EXPECT_EQ(hitAt(mid), over->gameObject()) << w;  // the later sibling is on top
    // At full size this is the point 680, 690. Under starts at x 660 and Over at 760, so only
    // Under is there, and the popup ends lower, at y 590.
    EXPECT_EQ(hitAt(mid + Vector2(-280 * s, 150 * s)), under->gameObject()) << w;
    EXPECT_EQ(hitAt(mid + Vector2(-250 * s, 0)), popup->gameObject()) << w;  // higher sort order
    EXPECT_EQ(hitAt({2, 2}), field->gameObject()) << w;
    EXPECT_EQ(hitAt({-5, 2}), nullptr) << w;  // off the screen

    // Both canvases are removed, and a frame is run, before the next size; leftover controls would
    // otherwise be hit in the second round.
    for (GameObject* o : {back->gameObject(), front->gameObject()}) Object::Destroy(o);
    world.frames(1);
  }
}

// The raycast returns a node's index in the tree: the canvas is 0, then base 1, glass 2 and label
// 3. The tree is built anew for each check so that the changed flags are seen.
TEST_F(UiLayoutTest, GroupsAndFlagsDecideWhatTakesPresses) {
  setScreen(1920, 1080);
  Canvas* hud = ui.canvas("HUD");
  Image* base = ui.panel(hud, "Base", {Anchor::Center, {0, 0}, {800, 800}});
  Image* glass = ui.panel(hud, "Glass", {Anchor::Center, {0, 0}, {800, 800}});
  auto* group = glass->gameObject()->AddComponent<CanvasGroup>();
  Text* label = ui.text(hud, "Label", {Anchor::Center, {0, 0}, {800, 800}});
  const Vector2 mid(960, 540);
  EXPECT_EQ(UiTree::Build(world.engine()).raycast(mid), 2);  // glass; the label takes no presses
  // The group makes the glass transparent to presses, so the one behind it is hit.
  group->blocksRaycasts = false;
  EXPECT_EQ(UiTree::Build(world.engine()).raycast(mid), 1);
  base->raycastTarget = false;
  EXPECT_EQ(UiTree::Build(world.engine()).raycast(mid), -1);
  label->raycastTarget = true;
  EXPECT_EQ(UiTree::Build(world.engine()).raycast(mid), 3);
  // Switching the canvas off takes out its whole tree, including the label that was just hit.
  hud->gameObject()->SetActive(false);
  EXPECT_EQ(UiTree::Build(world.engine()).raycast(mid), -1);
}

TEST_F(UiLayoutTest, PointerOverAControlIsReportedForTheMouseAndForEachFinger) {
  setScreen(1280, 720);
  Canvas* hud = ui.canvas("HUD");
  ui.panel(hud, "Bar", {Anchor::StretchTop, {0, 0}, {0, 120}});
  world.frames(1);
  // The bar is 80 pixels high here and covers y 640 to 720, so 700 is on it and 300 is below it.
  input().injectMouseMove(100, 700);
  world.frames(1);
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
  input().injectMouseMove(100, 300);
  world.frames(1);
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject());

  input().injectPointer(TouchPhase::Began, 600, 710, 42);
  input().injectPointer(TouchPhase::Began, 600, 300, 43);
  world.frames(1);
  ASSERT_EQ(Input::touchCount(), 2);
  // The fingers are looked up by the fingerId that Input reports, not by the ids given when they
  // were injected.
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject(Input::GetTouch(0).fingerId));
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject(Input::GetTouch(1).fingerId));
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject(9));  // no such finger
}

// The world behind the screen: everything is one object.
class Everywhere : public PointerRaycaster {
 public:
  explicit Everywhere(GameObject* o) : object_(o) {}
  // The position is ignored, so whenever the ground gets no press, it is the HUD that held it
  // back.
  GameObject* pick(Vector2) override { return object_.get(); }

 private:
  Ref<GameObject> object_;
};

class Counted : public Behaviour {
 public:
  int downs = 0;
  void OnMouseDown() override { ++downs; }
};

TEST_F(UiLayoutTest, APressOnTheHudDoesNotReachTheFieldBehindIt) {
  setScreen(1920, 1080);
  GameObject* ground = GameObject::Create("ground");
  auto* counted = ground->AddComponent<Counted>();
  // The raycaster is handed over to the input, which owns it from here on.
  input().setPointerRaycaster(std::make_unique<Everywhere>(ground));
  Canvas* hud = ui.canvas("HUD");
  Image* bar = ui.panel(hud, "Bar", {Anchor::StretchTop, {0, 0}, {0, 120}});
  world.frames(1);
  // At scale 1 the bar covers y 960 to 1080, so this press lands on it and the ground must not see
  // it.
  tap(Vector2(500, 1050));
  EXPECT_EQ(counted->downs, 0);
  tap(Vector2(500, 500));
  EXPECT_EQ(counted->downs, 1);
  // With the group letting presses through, the same point that was blocked before now reaches the
  // ground.
  bar->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;  // a see-through overlay
  tap(Vector2(500, 1050));
  EXPECT_EQ(counted->downs, 2);
}

// Without a canvas there is no scaling: 10 units stay 10 pixels on this screen, where a canvas
// would make them 6.7.
TEST_F(UiLayoutTest, AControlWithNoCanvasIsPlacedOnTheScreenItself) {
  setScreen(1280, 720);
  GameObject* loose = GameObject::Create("loose");
  loose->AddComponent<UiRect>()->place(Anchor::BottomLeft, {10, 10}, {50, 50});
  ExpectRect(loose->GetComponent<UiRect>()->screenRect(), 10, 10, 50, 50, "pixels");
}

}  // namespace
}  // namespace rp

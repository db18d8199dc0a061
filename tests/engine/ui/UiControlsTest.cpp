/*
 * Exercises buttons, sliders, toggles, filled images, canvas groups, windows, input fields and
 * copied templates through simulated fingers, keys and typed text. A test builds controls under
 * the shared HUD canvas, runs frames so that the layout and the overlay quads are made, then acts
 * on the controls. Injected pointer, key and text events are followed by a world.frames call
 * before their effect is read, while results are read straight after press, moveTo, release and
 * tap. Outcomes are checked in two ways: through callbacks that count or record calls, and through
 * the colours, sizes and number of quads in the overlay.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/UiTesting.h"

namespace rp {
namespace {

class UiControlsTest : public test::UiFixture {
 protected:
  // The screen is two thirds of the 1920 × 1080 reference, so 300 units cover 200 pixels. Corner
  // rounding is switched off before any control is built, because a rounded panel is drawn as
  // several pieces and the tests count one quad per background.
  void SetUp() override {
    setScreen(1280, 720);
    ui.theme().cornerRadius = 0;
    hud = ui.canvas("HUD");
  }
  // The overlay quad of a control's own background, found by its colour.
  const ScreenQuad* quadColored(const Color& c) {
    // Returns the first match in drawing order, so two controls of the same colour cannot be told
    // apart. The result points into the overlay list and should be used before another frame runs.
    for (const ScreenQuad& q : overlay()) {
      // Expected colours are often products of a base colour and a tint, so the channels are
      // compared with a small tolerance instead of exactly.
      if (std::abs(q.color.r - c.r) < 1e-4f && std::abs(q.color.g - c.g) < 1e-4f &&
          std::abs(q.color.b - c.b) < 1e-4f && std::abs(q.color.a - c.a) < 1e-4f)
        return &q;
    }
    return nullptr;
  }
  Canvas* hud = nullptr;
};

// A click needs both the press and the release on the button; where the finger wanders in between
// does not matter.
TEST_F(UiControlsTest, AButtonClicksOnReleaseInsideOnly) {
  int clicks = 0;
  Button* b = ui.button(hud, "Play", {Anchor::Center, {0, 0}, {300, 120}}, [&] { ++clicks; });
  world.frames(1);
  const Rectangle r = b->rect()->screenRect();
  const Vector2 c = r.center();

  press(c);
  EXPECT_EQ(clicks, 0);  // nothing on the press itself
  release(c);
  EXPECT_EQ(clicks, 1);

  press(c);
  // The button covers x 540 to 740 here, so this point, at 790, is clearly outside it.
  moveTo({r.xMax() + 50, c.y});  // dragged off before letting go
  release({r.xMax() + 50, c.y});
  EXPECT_EQ(clicks, 1);

  press({r.xMax() + 50, c.y});  // pressed elsewhere, released on it
  release(c);
  EXPECT_EQ(clicks, 1);

  press(c);
  moveTo({r.xMax() + 50, c.y});
  moveTo(c);  // came back before letting go
  release(c);
  EXPECT_EQ(clicks, 2);
}

// Each finger keeps its own pressed button, so releasing one must neither click nor cancel what
// the other holds.
TEST_F(UiControlsTest, TwoFingersPressTwoButtonsAtOnce) {
  int left = 0;
  int right = 0;
  Button* a = ui.button(hud, "Meteor", {Anchor::Left, {40, 0}, {200, 200}}, [&] { ++left; });
  Button* b = ui.button(hud, "Heal", {Anchor::Right, {-40, 0}, {200, 200}}, [&] { ++right; });
  world.frames(1);
  const Vector2 pa = a->rect()->screenCenter();
  const Vector2 pb = b->rect()->screenCenter();
  // Both touches begin within the same frame; the ids 11 and 12 are what ties each later release
  // to its press.
  input().injectPointer(TouchPhase::Began, pa.x, pa.y, 11);
  input().injectPointer(TouchPhase::Began, pb.x, pb.y, 12);
  world.frames(1);
  input().injectPointer(TouchPhase::Ended, pb.x, pb.y, 12);
  world.frames(1);
  EXPECT_EQ(right, 1);
  EXPECT_EQ(left, 0);                                        // still held
  // Finger 11 went down on the left button. Lifting it over the right one clicks neither: the left
  // is not under the finger, and the right was not pressed by it.
  input().injectPointer(TouchPhase::Ended, pb.x, pb.y, 11);  // lifted over the other button
  world.frames(1);
  EXPECT_EQ(left, 0);
  EXPECT_EQ(right, 1);
}

// A button acts only if its own flag and the groups above it allow it, and that is checked again
// when the finger lifts.
TEST_F(UiControlsTest, NoClickWhileNotInteractableOrUnderALockedGroup) {
  int clicks = 0;
  Image* panel = ui.panel(hud, "Shop", {Anchor::Center, {0, 0}, {800, 600}});
  Button* b = ui.button(panel, "Buy", {Anchor::Center, {0, 0}, {300, 120}}, [&] { ++clicks; });
  world.frames(1);

  b->interactable = false;
  tap(b);
  EXPECT_EQ(clicks, 0);

  b->interactable = true;
  // The group sits on the parent panel while the button's own flag is on, so a refused click here
  // can only come from the group.
  auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
  group->interactable = false;
  tap(b);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(b->IsInteractable());

  group->interactable = true;
  tap(b);
  EXPECT_EQ(clicks, 1);

  // Turned off between press and release: the release does nothing.
  press(b->rect()->screenCenter());
  b->interactable = false;
  release(b->rect()->screenCenter());
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiControlsTest, ADisabledButtonLooksDimmedAndAPressedOneDarker) {
  const Color blue = ui.theme().button;
  Button* b = ui.button(hud, "Go", {Anchor::Center, {0, 0}, {300, 120}});
  world.frames(1);
  EXPECT_NE(quadColored(blue), nullptr);

  press(b->rect()->screenCenter());
  const Color p = b->pressedColor;
  // The state colour is a tint multiplied into the theme colour channel by channel; it does not
  // replace it.
  EXPECT_NE(quadColored({blue.r * p.r, blue.g * p.g, blue.b * p.b, blue.a * p.a}), nullptr);
  // Lets go first, so that the disabled look is tested without a press still being held.
  release(b->rect()->screenCenter());

  b->interactable = false;
  world.frames(1);
  const Color d = b->disabledColor;
  EXPECT_NE(quadColored({blue.r * d.r, blue.g * d.g, blue.b * d.b, blue.a * d.a}), nullptr);
  // The label dims with it.
  const Text* label = b->GetComponentInChildren<Text>();
  // The label is found by the picture it was rendered to, since its colour is the very thing under
  // test.
  const ScreenQuad* labelQuad = quadWithImage(label->renderedImage());
  ASSERT_NE(labelQuad, nullptr);
  EXPECT_FLOAT_EQ(labelQuad->color.a, d.a);
}

// A click runs the listeners that were present when it began: changes made by a listener count
// from the next click.
TEST_F(UiControlsTest, ListenersCanAllBeRemovedAndReplacedEvenFromAClick) {
  std::vector<std::string> calls;
  Button* b = ui.button(hud, "Upgrade", {Anchor::Center, {0, 0}, {300, 120}});
  b->onClick.AddListener([&] { calls.push_back("first"); });
  b->onClick.AddListener([&] {
    calls.push_back("second");
    // At the top level the button is rewired to open a notice instead.
    b->onClick.RemoveAllListeners();
    // This runs after the lambda has removed itself, yet still reads b and calls through its
    // captures. The event therefore has to keep a running listener alive until it returns.
    b->onClick.AddListener([&] { calls.push_back("notice"); });
  });
  world.frames(1);
  tap(b);
  // The new listener is not called by the click that added it, otherwise "notice" would already be
  // here.
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  tap(b);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "notice"}));
  b->onClick.RemoveAllListeners();
  tap(b);
  EXPECT_EQ(calls.size(), 3u);
}

// A press that hits a child with no click handling of its own is passed up to the button above it.
// Text takes no presses by default, so the test has to turn that on.
TEST_F(UiControlsTest, TheLabelOfAButtonPassesItsPressToTheButton) {
  int clicks = 0;
  Button* b = ui.button(hud, "Play", {Anchor::Center, {0, 0}, {300, 120}}, [&] { ++clicks; });
  b->GetComponentInChildren<Text>()->raycastTarget = true;  // the label is hit first, the button acts
  world.frames(1);
  tap(b);
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiControlsTest, ASliderValueMovesItsFill) {
  setScreen(1920, 1080);
  Slider* s = ui.slider(hud, "Progress", {Anchor::Center, {0, 0}, {1008, 40}});
  // The maximum is raised before the value is set, since setValue clamps to the current range and
  // 5 would otherwise be cut down.
  s->setMaxValue(20);
  s->setValue(5);
  // The fill's parent is the area it can grow in: 1008 units less 4 at each end gives 1000. No
  // frame has run yet, so screenRect has to work from the current placement and not from the last
  // drawn frame.
  const Rectangle area =
      s->fillRect->transform()->parent()->gameObject()->GetComponent<UiRect>()->screenRect();
  Rectangle fill = s->fillRect->screenRect();
  EXPECT_FLOAT_EQ(area.width, 1000);
  // 5 of 20 is a quarter of the 1000 wide area.
  EXPECT_FLOAT_EQ(fill.width, 250);
  EXPECT_FLOAT_EQ(fill.x, area.x);
  s->setValue(40);  // clamped to the maximum
  EXPECT_FLOAT_EQ(s->value(), 20);
  EXPECT_FLOAT_EQ(s->fillRect->screenRect().width, 1000);
  // Below the minimum the value is held at zero, so the fill gets no width instead of a negative
  // one.
  s->setValue(-3);
  EXPECT_FLOAT_EQ(s->fillRect->screenRect().width, 0);
  world.frames(1);
  EXPECT_EQ(overlay().size(), 1u);  // an empty fill draws nothing

  s->direction = SliderDirection::RightToLeft;
  s->setValue(15);
  fill = s->fillRect->screenRect();
  // 15 of 20 gives 750, and the fill now grows from the right edge, so it is the right sides that
  // must agree.
  EXPECT_FLOAT_EQ(fill.width, 750);
  EXPECT_FLOAT_EQ(fill.xMax(), area.xMax());
}

TEST_F(UiControlsTest, AnInteractiveSliderFollowsTheFingerAndReportsValues) {
  setScreen(1920, 1080);
  Slider* s = ui.slider(hud, "Volume", {Anchor::Center, {0, 0}, {1000, 40}}, true);
  std::vector<float> reported;
  s->onValueChanged.AddListener([&](float v) { reported.push_back(v); });
  world.frames(1);
  // The handle's parent is the track, and positions along it map straight to values from 0 to 1.
  const Rectangle track =
      s->handleRect->transform()->parent()->gameObject()->GetComponent<UiRect>()->screenRect();
  press({track.x + track.width * 0.25f, track.center().y});
  EXPECT_NEAR(s->value(), 0.25f, 1e-4f);
  // Once pressed, the slider keeps following the finger; only the horizontal position counts, so
  // 200 pixels above the bar changes nothing.
  moveTo({track.x + track.width * 0.75f, track.center().y + 200});  // off the bar: still dragging it
  EXPECT_NEAR(s->value(), 0.75f, 1e-4f);
  moveTo({track.xMax() + 300, track.center().y});
  release({track.xMax() + 300, track.center().y});
  EXPECT_FLOAT_EQ(s->value(), 1.0f);
  // One report for the press at 0.25, one for 0.75 and one for 1.0. The release happens at the
  // same place as the last move, so it adds no fourth.
  EXPECT_EQ(reported.size(), 3u);
  EXPECT_NEAR(s->handleRect->screenRect().center().x, track.xMax(), 1e-3f);
}

TEST_F(UiControlsTest, FilledImagesCarryTheirFillIntoTheQuad) {
  Image* cooldown = ui.panel(hud, "Cooldown", {Anchor::Center, {0, 0}, {200, 200}});
  cooldown->fillMethod = FillMethod::Radial360;
  cooldown->fillAmount = 0.3f;
  Image* research = ui.panel(hud, "Research", {Anchor::Bottom, {0, 40}, {600, 40}});
  research->fillMethod = FillMethod::Horizontal;
  research->fillAmount = 1.7f;  // out of range: a full bar
  world.frames(1);
  // The quads come in the order the panels were made: the radial one first, then the bar.
  ASSERT_EQ(overlay().size(), 2u);
  EXPECT_EQ(overlay()[0].fill, FillMethod::Radial360);
  EXPECT_FLOAT_EQ(overlay()[0].fillAmount, 0.3f);
  EXPECT_TRUE(overlay()[0].fillClockwise);
  EXPECT_EQ(overlay()[1].fill, FillMethod::Horizontal);
  EXPECT_FLOAT_EQ(overlay()[1].fillAmount, 1.0f);
}

TEST_F(UiControlsTest, CanvasGroupAlphaMultipliesDownTheTree) {
  Image* outer = ui.panel(hud, "Outer", {Anchor::Center, {0, 0}, {400, 400}}, Color{1, 1, 1, 1});
  Image* innerPanel = ui.panel(outer, "Inner", Place::Fill(20), Color{1, 0, 0, 0.5f});
  outer->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
  innerPanel->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
  world.frames(1);
  ASSERT_EQ(overlay().size(), 2u);
  EXPECT_FLOAT_EQ(overlay()[0].color.a, 0.5f);
  // Own alpha 0.5, times 0.5 from its own group, times 0.5 from the outer group, is 0.125. The
  // outer panel has only its one group and stays at 0.5.
  EXPECT_FLOAT_EQ(overlay()[1].color.a, 0.125f);
}

TEST_F(UiControlsTest, AToggleFlipsOnClickAndShowsItsMark) {
  Toggle* t = ui.toggle(hud, "Sound", {Anchor::Center, {0, 0}, {120, 120}}, true);
  std::vector<bool> changes;
  t->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
  world.frames(1);
  tap(t);
  EXPECT_FALSE(t->isOn());
  // The mark is hidden by switching its object off, not by changing its colour.
  EXPECT_FALSE(t->graphic->gameObject()->activeSelf());
  tap(t);
  EXPECT_TRUE(t->isOn());
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

// Windows animate on real time, so a pause menu can open and close while the time scale is zero.
TEST_F(UiControlsTest, WindowsOpenAndCloseWhileGameTimeIsFrozen) {
  auto pause = ui.window(hud, "PauseWindow", {800, 500});
  int resumes = 0;
  ui.button(pause.panel, "Resume", {Anchor::Bottom, {0, 40}, {300, 100}}, [&] { ++resumes; });
  world.frames(1);
  EXPECT_FALSE(pause.window->gameObject()->activeSelf());
  // The window already has a button, but a closed window is an inactive object and nothing under
  // it is drawn.
  EXPECT_TRUE(overlay().empty());

  Time::setTimeScale(0.0f);
  const float frozenAt = Time::time();
  pause.window->SetTrigger("show");
  // The object is switched on by the trigger itself, before any frame runs; the animation then
  // only changes its look.
  EXPECT_TRUE(pause.window->gameObject()->activeSelf());
  // Two frames are about a thirtieth of a second, early enough to catch the window half open.
  world.frames(2);
  EXPECT_TRUE(pause.window->isAnimating());
  const float alphaEarly = pause.window->visualAlpha();
  EXPECT_GT(alphaEarly, 0.0f);
  EXPECT_LT(alphaEarly, 1.0f);
  const float panelEarly = pause.panel->rect()->screenRect().width;
  world.frames(20);  // a third of a second of real time
  EXPECT_FALSE(pause.window->isAnimating());
  EXPECT_FLOAT_EQ(pause.window->visualAlpha(), 1.0f);
  // The panel grows as it opens, from a smaller size up to 800 units, which are 533.3 pixels here.
  EXPECT_LT(panelEarly, pause.panel->rect()->screenRect().width);
  EXPECT_NEAR(pause.panel->rect()->screenRect().width, 800 * 2.0f / 3.0f, 1e-3f);
  // The backdrop dims the screen at the theme's alpha once open.
  EXPECT_FLOAT_EQ(overlay()[0].color.a, ui.theme().backdrop.a);

  pause.window->SetTrigger("hide");
  world.frames(1);
  EXPECT_TRUE(pause.window->closing());
  // The button's alpha is multiplied by the window's. If closing also applied the disabled tint,
  // no quad would have this colour and the search would return null.
  const ScreenQuad* resumeQuad =
      quadColored(ui.theme().button.withAlpha(ui.theme().button.a * pause.window->visualAlpha()));
  EXPECT_NE(resumeQuad, nullptr);  // fades with the window, without the dimmed look of a disabled button
  tap(pause.window->GetComponentInChildren<Button>());  // a closing window ignores presses
  EXPECT_EQ(resumes, 0);
  world.frames(20);
  EXPECT_FALSE(pause.window->gameObject()->activeSelf());
  EXPECT_EQ(Time::time(), frozenAt);  // game time never moved

  // Opened again, it starts from closed and works.
  pause.window->SetTrigger("show");
  world.frames(20);
  tap(pause.window->GetComponentInChildren<Button>());
  EXPECT_EQ(resumes, 1);
}

TEST_F(UiControlsTest, AWindowKnowsOnlyShowAndHide) {
  // Set up before the triggers, so that the message about the unknown one is captured.
  test::LogCapture log;
  auto w = ui.window(hud, "Win", {400, 300});
  w.window->SetTrigger("hide");  // hiding a hidden window does nothing
  w.window->SetTrigger("explode");
  EXPECT_FALSE(w.window->gameObject()->activeSelf());
  EXPECT_TRUE(log.contains("unknown trigger 'explode'"));
  // Switched on directly (no trigger) it is simply open.
  w.window->gameObject()->SetActive(true);
  EXPECT_FLOAT_EQ(w.window->visualAlpha(), 1.0f);
}

TEST_F(UiControlsTest, AnInputFieldTakesTypedTextUpToItsLimit) {
  // The last argument is the limit: eight characters.
  InputField* name = ui.inputField(hud, "Username", {Anchor::Center, {0, 0}, {600, 100}}, "Your name", 8);
  std::vector<std::string> ended;
  std::vector<std::string> values;
  name->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });
  name->onValueChanged.AddListener([&](const std::string& t) { values.push_back(t); });
  world.frames(1);
  EXPECT_TRUE(name->placeholder->gameObject()->activeSelf());

  input().injectText("ignored");  // no field is being edited
  world.frames(1);
  EXPECT_EQ(name->text(), "");

  tap(name);
  EXPECT_TRUE(name->isFocused());
  // Seven characters but eight bytes in UTF-8, because ë takes two. A limit counted in bytes would
  // already be full here.
  input().injectText("Zoë <b>");
  world.frames(1);
  EXPECT_EQ(name->text(), "Zoë <b>");
  EXPECT_FALSE(name->placeholder->gameObject()->activeSelf());
  EXPECT_FALSE(name->textComponent->richText);  // typed markup is shown as typed

  // Only the first letter still fits; the rest of the name is dropped, but the text as a whole is
  // not refused.
  input().injectText("Bjørnstjerne");
  world.frames(1);
  EXPECT_EQ(name->text(), "Zoë <b>B");  // eight characters, not eight bytes

  // Down, up and down again within one frame must count as two key presses, so the events are
  // handled one by one. They remove "B" and then ">".
  input().injectKey(Key::Backspace, true);
  input().injectKey(Key::Backspace, false);
  input().injectKey(Key::Backspace, true);
  world.frames(1);
  EXPECT_EQ(name->text(), "Zoë <b");
  input().injectKey(Key::Backspace, false);
  input().injectKey(Key::Enter, true);
  world.frames(1);
  EXPECT_FALSE(name->isFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"Zoë <b"}));
  // The two deletions happened in one frame and give a single report with the final text; the
  // ignored text gave none.
  EXPECT_EQ(values, (std::vector<std::string>{"Zoë <b>", "Zoë <b>B", "Zoë <b"}));
}

TEST_F(UiControlsTest, EditingEndsWithAPressElsewhereAndShowsACaretMeanwhile) {
  InputField* name = ui.inputField(hud, "Username", {Anchor::Center, {0, 0}, {600, 100}}, "Your name");
  std::vector<std::string> ended;
  name->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });
  name->setText("Ann");
  world.frames(1);
  // The number of quads without a caret, used as the base for the checks below.
  const std::size_t quadsIdle = overlay().size();
  tap(name);
  world.frames(1);
  EXPECT_EQ(overlay().size(), quadsIdle + 1);  // the caret
  // The caret is the last quad, so it is drawn on top of the text.
  const ScreenQuad& caret = overlay().back();
  const ScreenQuad* textQuad = quadWithImage(name->textComponent->renderedImage());
  ASSERT_NE(textQuad, nullptr);
  EXPECT_NEAR(caret.x, textQuad->x + textQuad->width, 2.0f);  // right after the last letter

  // The field covers x 440 to 840 around the middle of the screen, so the bottom left corner is
  // well away from it. Losing the focus reports the text even though nothing was typed.
  tap(Vector2(10, 10));
  EXPECT_FALSE(name->isFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"Ann"}));
  EXPECT_EQ(overlay().size(), quadsIdle);
}

// Copying a tree has to redirect the links between its parts, such as fillRect and graphic, to the
// new parts. A link left pointing at the template or the other copy would move the wrong control.
TEST_F(UiControlsTest, ACopiedCardWorksOnItsOwnParts) {
  // A card template: a slider, a toggle and a window, copied twice onto the screen.
  GameObject* card = GameObject::CreateTemplate("Card");
  card->AddComponent<UiRect>()->place(Anchor::Center, {0, 0}, {600, 400});
  ui.slider(card->GetComponent<UiRect>(), "Bar", {Anchor::Top, {0, -20}, {500, 40}});
  ui.toggle(card->GetComponent<UiRect>(), "Switch", {Anchor::Bottom, {0, 20}, {100, 100}}, true);
  Text* caption = ui.text(card->GetComponent<UiRect>(), "Card", Place::Fill());
  world.frames(1);
  EXPECT_TRUE(overlay().empty());  // templates are never drawn

  GameObject* first = Instantiate(card, hud->transform());
  GameObject* second = Instantiate(card, hud->transform());
  // Moved down so that the toggles lie apart: the second one is centred 430 units below the
  // middle, while the first card ends at 200.
  second->GetComponent<UiRect>()->anchoredPosition = {0, -300};
  auto* bar1 = first->GetComponentInChildren<Slider>();
  auto* bar2 = second->GetComponentInChildren<Slider>();
  ASSERT_NE(bar1, nullptr);
  ASSERT_NE(bar2, nullptr);
  EXPECT_TRUE(bar1->fillRect->transform()->IsChildOf(*first->transform()));
  bar1->setValue(0.5f);
  // The fill area is 8 units narrower than the bar, so half of it is 164 pixels against 166.7 for
  // half the bar. The tolerance of 4 covers that difference.
  EXPECT_NEAR(bar1->fillRect->screenRect().width, bar1->rect()->screenRect().width * 0.5f, 4.0f);
  EXPECT_FLOAT_EQ(bar2->fillRect->screenRect().width, 0.0f);

  world.frames(1);
  Toggle* switch2 = second->GetComponentInChildren<Toggle>();
  tap(switch2);
  EXPECT_FALSE(switch2->isOn());
  EXPECT_TRUE(first->GetComponentInChildren<Toggle>()->isOn());
  EXPECT_FALSE(switch2->graphic->transform()->IsChildOf(*first->transform()));

  // Each copy draws its own caption picture.
  const Text* text1 = first->GetComponentInChildren<Text>();
  const Text* text2 = second->GetComponentInChildren<Text>();
  ASSERT_TRUE(text1->renderedImage() && text2->renderedImage());
  EXPECT_NE(text1->renderedImage(), text2->renderedImage());
  // The template itself was not drawn, so its caption has no picture, even after both copies were
  // rendered.
  EXPECT_FALSE(caption->renderedImage());
}

}  // namespace
}  // namespace rp

/*
 * Builds the heads-up display of the game scene: pause button, castle health, level progress, boss
 * bar, video bonuses and the first hints. BuildHudScreen creates the widgets under the HUD root
 * and stores pointers to them in GameUI, MenuUI, BossBar and the scene parts, which is how other
 * code reaches them later. Presses travel the other way, through callbacks bound to GameUI
 * methods. The boss panel and the hints are built complete but switched off, so showing one only
 * takes activating its object.
 */
#include <cmath>

#include "app/scenes/screens/ScreenBuilders.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSprites.h"
#include "game/catapult/CanonChoice.h"
#include "game/catapult/CanonPointController.h"
#include "game/state/PlayerData.h"
#include "services/settings/GetIds.h"
#include "ui/BossBar.h"
#include "ui/ColourPalette.h"
#include "ui/FieldAnchor.h"
#include "ui/GameUI.h"
#include "ui/HealthBars.h"
#include "ui/HintBob.h"
#include "ui/HintDismiss.h"
#include "ui/HitMarks.h"
#include "ui/MenuUI.h"
#include "ui/UiIcons.h"

namespace rp {

namespace {

void TintFill(Slider* slider, Color color) {
  // A slider without a fill rectangle, or one whose fill has no Image, keeps its colour.
  if (slider == nullptr || !slider->fillRect) return;
  if (auto* fill = slider->fillRect->GetComponent<Image>()) fill->color = color;
}

// A bonus button of the HUD: an icon, a label and a small video badge on its corner.
Button* BonusButton(ScreenKit& kit, Component* parent, const std::string& name, float y,
                    const std::string& text, std::shared_ptr<const ImageRGBA> icon, Color color,
                    std::function<void()> onClick) {
  // The button hangs from its parent's top right corner with no sideways offset, so the parent's
  // own place sets the margin. A lower place needs a more negative y.
  Button* button = kit.button(parent, name, {Anchor::TopRight, {0.0f, y}, {290.0f, 112.0f}}, text, color,
                              std::move(onClick), std::move(icon), 38.0f);
  // The offset pushes the badge 18 out past the button's left and top edges, so it overlaps the
  // corner.
  Image* badge = kit.icon(button, "VideoBadge", {Anchor::TopLeft, {-18.0f, 18.0f}, {58.0f, 58.0f}},
                          ScreenKit::Round(58), palette::kPurple);
  kit.icon(badge, "Icon", {Anchor::Center, {0.0f, 0.0f}, {36.0f, 36.0f}}, UiIcons::Video());
  return button;
}

// A dimmed screen behind a hint; the first press anywhere closes the hints and goes on to what is
// under it.
GameObject* HintBackdrop(ScreenKit& kit, Component* parent, const std::string& name) {
  UiRect* rect = kit.ui().group(parent, name, Place::Fill());
  auto* dim = rect->gameObject()->AddComponent<Image>();
  dim->color = Color::Rgb(0, 0, 0, 110);
  // The dimming must not catch presses, or the one that closes the hint would never reach the
  // control under it.
  dim->raycastTarget = false;
  rect->gameObject()->AddComponent<HintDismiss>();
  // Over the upgrade bar.
  kit.label(rect, "Tap anywhere to continue", {Anchor::Bottom, {0.0f, 180.0f}, {900.0f, 60.0f}}, 38.0f,
            Color::Rgb(230, 230, 230));
  rect->gameObject()->SetActive(false);
  return rect->gameObject();
}

// A hint: a hand pointing (before `turnDegrees`, upwards) at `at` and a line of advice.
GameObject* HintHand(ScreenKit& kit, Component* parent, const std::string& name, Vector2 at,
                     float turnDegrees, const std::string& advice, Vector2 adviceAt,
                     std::function<Transform*()> follow = {}) {
  // The group fills the parent and carries both the pointer and the advice, so one SetActive shows
  // or hides the whole hint. PointHintAtFillRow looks up the children by the names "Point" and
  // "Advice"; renaming either would quietly leave that part where it was built.
  UiRect* group = kit.ui().group(parent, name, Place::Fill());
  UiRect* point = kit.ui().group(group, "Point", {Anchor::Center, at, {10.0f, 10.0f}});
  // With `follow` given, a FieldAnchor gets the target to track, and `at` is just the starting
  // place.
  if (follow) point->gameObject()->AddComponent<FieldAnchor>()->findTarget = std::move(follow);
  const float turn = turnDegrees * math::kDeg2Rad;
  // The finger points up before the turn; the hand stands off along it and moves to and fro.
  const Vector2 finger(-std::sin(turn), std::cos(turn));
  // The hand sits 80 back from the point, opposite to the finger. At 0 degrees the finger is (0,
  // 1) and the hand is 80 below the point; at 180 degrees the finger is (0, -1) and the hand is 80
  // above it, pointing down.
  Image* hand = kit.icon(point, "Hand", {Anchor::Center, -finger * 80.0f, {170.0f, 170.0f}}, UiIcons::Hand());
  hand->transform()->setLocalEulerAngles(Vector3(0.0f, 0.0f, turnDegrees));
  hand->gameObject()->AddComponent<HintBob>()->direction = -finger;
  // The advice belongs to the group and not to the point, so it stays put while the point follows
  // something on the field.
  Image* bubble = kit.panel(group, "Advice", {Anchor::Center, adviceAt, {1180.0f, 200.0f}}, palette::kPanel);
  bubble->raycastTarget = false;
  kit.label(bubble, advice, Place::Fill(24), 46.0f);
  group->gameObject()->SetActive(false);
  return group->gameObject();
}

}  // namespace

// The hud, menu and root must be set, as they are used unchecked. Run this before BuildFieldMenus
// and BuildBoostScreens: they read the hints, the rewards group and the triple gold button from
// the menu, and skip the ones that are still null.
void BuildHudScreen(ScreenKit& kit, ScreenParts& parts) {
  UiBuilder& ui = kit.ui();
  GameSceneParts& scene = parts.scene;
  GameUI* hud = scene.hud;
  MenuUI* menu = scene.menu;
  UiRect* root = scene.hudRoot;

  // Under the HUD and every window.
  kit.ui().canvas("HealthBars", -20)->gameObject()->AddComponent<HealthBars>();
  // The higher order draws the hit marks over the health bars, and both stay under the catapult
  // upgrade button's canvas at -1.
  kit.ui().canvas("HitMarks", -15)->gameObject()->AddComponent<HitMarks>();

  Button* pause = kit.roundButton(root, "Pause", {30.0f, -30.0f}, Anchor::TopLeft, 124.0f, UiIcons::Pause(),
                                  palette::kBlue, Call(hud, &GameUI::PauseActive));
  menu->_pauseButton = pause->gameObject();

  UiRect* castle = ui.group(root, "Castle", {Anchor::TopLeft, {180.0f, -34.0f}, {500.0f, 110.0f}});
  kit.icon(castle, "Icon", {Anchor::Left, {0.0f, 0.0f}, {104.0f, 104.0f}}, UiIcons::Castle());
  kit.label(castle, "Castle", {Anchor::TopLeft, {118.0f, 0.0f}, {360.0f, 52.0f}}, 40.0f, Color{},
            TextAnchor::MiddleLeft);
  scene.castleHealthBar =
      ui.slider(castle, "CastleHealth", {Anchor::BottomLeft, {118.0f, 8.0f}, {370.0f, 42.0f}});
  TintFill(scene.castleHealthBar, Color::Rgb(96, 210, 80));

  UiRect* level = ui.group(root, "Level", {Anchor::Top, {0.0f, -26.0f}, {760.0f, 160.0f}});
  kit.label(level, "Level", {Anchor::Top, {-120.0f, 0.0f}, {240.0f, 84.0f}}, 58.0f, Color{},
            TextAnchor::MiddleRight);
  hud->_levelDisplayText = kit.label(level, std::to_string(PlayerData::DisplayLevel()),
                                     {Anchor::Top, {112.0f, 0.0f}, {200.0f, 84.0f}}, 70.0f, palette::kGold,
                                     TextAnchor::MiddleLeft);
  hud->levelSlider = ui.slider(level, "LevelSlider", {Anchor::Top, {-20.0f, -98.0f}, {540.0f, 44.0f}});
  TintFill(hud->levelSlider, palette::kOrange);
  Image* flag =
      kit.icon(hud->levelSlider, "Goal", {Anchor::Right, {36.0f, 0.0f}, {72.0f, 72.0f}}, UiIcons::Star());
  // Measured from its middle, the star is centred 36 beyond the bar's right end; being 72 wide, it
  // starts just where the bar stops.
  flag->rect()->setPivot({0.5f, 0.5f});

  // The boss's slot, under the level bar and clear of the castle bar and the bonuses.
  UiRect* bossSlot = ui.group(root, "BossBar", {Anchor::Top, {0.0f, -196.0f}, {620.0f, 112.0f}});
  // BossBar sits on the slot, which stays active, and not on the panel, which is switched off
  // below until there is something to show.
  auto* bossBar = bossSlot->gameObject()->AddComponent<BossBar>();
  UiRect* bossPanel = ui.group(bossSlot, "Panel", Place::Fill());
  bossBar->panel = bossPanel->gameObject();
  bossBar->nameText =
      kit.label(bossPanel, "Boss", {Anchor::Top, {0.0f, 0.0f}, {620.0f, 54.0f}}, 42.0f, palette::kGold);
  Image* bossFrame = ui.image(bossPanel, "Frame", {Anchor::Bottom, {0.0f, 4.0f}, {600.0f, 50.0f}}, nullptr,
                              Color::Rgb(20, 20, 28, 230));
  bossFrame->raycastTarget = false;
  Image* bossFill = ui.image(bossFrame, "Fill", Place::Fill(4.0f), nullptr, ColourPalette::Current().foeBar);
  bossFill->raycastTarget = false;
  // The horizontal method lets the bar shrink by its fill amount without resizing the rectangle.
  bossFill->fillMethod = FillMethod::Horizontal;
  bossBar->fill = bossFill;
  bossBar->healthText = kit.label(bossFrame, "", Place::Fill(4.0f), 34.0f, Color{});
  bossPanel->gameObject()->SetActive(false);

  // The video bonuses, under the balances.
  const GetIds& settings = GetIds::Current();
  // The buttons are 112 high and step down by 138, which leaves gaps of 26. The third ends at 276
  // + 112 = 388, inside the group's 420.
  UiRect* rewards = ui.group(root, "Rewards", {Anchor::TopRight, {-34.0f, -168.0f}, {290.0f, 420.0f}});
  menu->goldRwrdTxt =
      ButtonLabel(BonusButton(kit, rewards, "GoldBonus", 0.0f, "+" + settings.Coin_Reward_Txt,
                              UiIcons::CoinPile(), palette::kOrange, Call(hud, &GameUI::AdsAdd1k_Coins)));
  menu->gemsRwrdTxt =
      ButtonLabel(BonusButton(kit, rewards, "GemsBonus", -138.0f, "+" + settings.Gems_Reward_Txt,
                              UiIcons::Gem(), palette::kPurple, Call(hud, &GameUI::AdsAdd_Gems)));
  BonusButton(kit, rewards, "TimeBonus", -276.0f, "Time x2", UiIcons::Clock(), palette::kBlue,
              Call(hud, &GameUI::timer_2X));
  menu->_rewardsButton = rewards->gameObject();
  // This one hangs from the root, apart from the rewards group, so the menu can hide either alone.
  // It still continues the column: 168 for the group's top plus three steps of 138 gives 582.
  Button* gold3x = BonusButton(kit, root, "Gold3x", -582.0f,
                               "Gold-X3\n" + std::to_string(settings.Coin_2x_Min) + " levels",
                               UiIcons::Coin(), palette::kGreen, Call(hud, &GameUI::coin_3X));
  // Outside the group the button lacks its margin, so the same 34 is set here.
  gold3x->rect()->anchoredPosition.x = -34.0f;
  menu->coin_3x_txt = ButtonLabel(gold3x);
  menu->coin3xtimer = gold3x->gameObject();

  // The first level's hints: aim the catapult; buy back fallen warriors.
  menu->blackBG = HintBackdrop(kit, root, "Hint");
  // The saved control is read once, while building; a later change does not alter this hint's text
  // or pointer.
  if (CanonChoice::Saved() == CanonChoice::Control::Swipe) {
    // A swipe goes anywhere on the field: the hand bobs up and down over the grass beside the rows.
    menu->handObj = HintHand(kit, root, "HintCatapult", {-330.0f, 60.0f}, 0.0f,
                             "Swipe up or down to turn the catapult,\nleft or right for power. Lift to fire!",
                             {0.0f, 250.0f});
  } else {
    menu->handObj = HintHand(kit, root, "HintCatapult", {250.0f, 10.0f}, 0.0f,
                             "Drag the target to aim the catapult.\nLet go to fire!", {0.0f, 250.0f}, [] {
                               // The marker is looked up at each call instead of being captured,
                               // so the hint copes with one that does not exist yet.
                               CanonPointController* marker = CanonPointController::Instance;
                               return marker != nullptr ? marker->transform() : nullptr;
                             });
  }
  // Made before the hands, so that the dimming lies under them.
  menu->blackBG2 = HintBackdrop(kit, root, "HintDefenders");
  // These places are provisional: when the defender lines exist, PointHintAtFillRow moves the hint
  // into the field controls, ties its point to the fill-row button and lowers the advice.
  menu->handObj1 =
      HintHand(kit, root, "HintSwords", {-560.0f, -300.0f}, 180.0f,
               "Your sword warriors have fallen!\nFill the row to bring them back.", {0.0f, 120.0f});
  menu->handObj2 =
      HintHand(kit, root, "HintSpears", {-560.0f, -300.0f}, 180.0f,
               "Your spear throwers have fallen!\nFill the row to bring them back.", {0.0f, 120.0f});
}

}  // namespace rp

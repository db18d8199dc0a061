/*
 * Builds the research window with a row for each item, and the buttons that open it from the HUD
 * and the menu. Row ties two objects together: UpgradeDetails receives the labels and the progress
 * picture it writes to, and ResearchRow receives the four state parts that share the right-hand
 * end of the row. Presses inside a row go to methods of its UpgradeDetails. The open buttons look
 * the window up when pressed, so they may be built before it exists.
 */
#include <map>

#include "app/scenes/content/ResearchContent.h"
#include "app/scenes/screens/ScreenBuilders.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiWindow.h"
#include "game/spells/Rampage.h"
#include "game/upgrades/BoostDamage.h"
#include "game/upgrades/EarnBuild.h"
#include "game/upgrades/IncomeMoney.h"
#include "game/upgrades/TapDamage.h"
#include "game/upgrades/UpgradeCatapults.h"
#include "game/upgrades/UpgradeDetails.h"
#include "ui/BoostPictures.h"
#include "ui/ResearchRow.h"
#include "ui/ResearchWindow.h"
#include "ui/UiIcons.h"
#include "ui/UpgradePictures.h"

namespace rp {

namespace {

constexpr Vector2 kWindow{1640.0f, 960.0f};
constexpr float kRowHeight = 118.0f;
// The row height and a gap of 10.
constexpr float kRowStep = 128.0f;
// Leaves 7 units free above and below a button within a row.
constexpr float kButtonHeight = 104.0f;
const Color kMuted = Color::Rgb(200, 210, 230);

// The names are compared exactly, including case. An effect that has no line here still gets a
// picture, the sword, so a missing entry shows up as a wrong icon and not as an error.
std::shared_ptr<const ImageRGBA> EffectIcon(const std::string& effect) {
  if (effect == "EarnBuild") return UiIcons::Clock();
  if (effect == "IncomeMoney") return UiIcons::CoinPile();
  if (effect == "BoostDamage") return UpgradePictures::Flame();
  if (effect == "TapDamage") return UiIcons::Hand();
  if (effect == "UpgradeCatapults") return UiIcons::Catapult();
  if (effect == "Rampage") return BoostPictures::Rampage();
  return UiIcons::Sword();
}

// The label where the item's effect shows its value.
void ShowEffectOn(UpgradeDetails& details, Text* label) {
  // An item without an active object has no effect to show, and its label stays blank. The tests
  // below are independent of each other, since each component type keeps its label in a field of
  // its own.
  GameObject* o = details.ActiveElemeny.get();
  if (o == nullptr) return;
  if (auto* e = o->GetComponent<EarnBuild>()) e->_earnDisplayTextWindow = label;
  if (auto* e = o->GetComponent<IncomeMoney>()) e->_moneyForKillDisplayText = label;
  if (auto* e = o->GetComponent<BoostDamage>()) e->_damageDisplayText = label;
  if (auto* e = o->GetComponent<TapDamage>()) e->_damageDisplayText = label;
  if (auto* e = o->GetComponent<UpgradeCatapults>()) e->_attackDisplayText = label;
  if (auto* e = o->GetComponent<Rampage>()) e->timerRampageDisplayText = label;
}

std::function<void()> On(UpgradeDetails& details, void (UpgradeDetails::*action)()) {
  return Call(&details, action);
}

// Before a research: how long it takes, and the start button with its price.
GameObject* IdlePart(ScreenKit& kit, Component* area, UpgradeDetails& details, ResearchRow& row) {
  UiRect* idle = kit.ui().group(area, "Idle", Place::Fill());
  kit.icon(idle, "Clock", {Anchor::Left, {0.0f, 0.0f}, {62.0f, 62.0f}}, UiIcons::Clock());
  // The duration label goes to the row, while the price label further down goes to the details.
  // Both hold mere starting text until their holders write to them.
  row.durationText = kit.label(idle, "", {Anchor::Left, {72.0f, 0.0f}, {220.0f, 64.0f}}, 40.0f, Color{},
                               TextAnchor::MiddleLeft);
  // The Id in the name tells the start buttons of different rows apart.
  Button* start = kit.button(idle, "ResearchStart" + std::to_string(details.Id),
                             {Anchor::Right, {0.0f, 0.0f}, {330.0f, kButtonHeight}}, "0", palette::kGreen,
                             On(details, &UpgradeDetails::Upgrade), UiIcons::Coin(), 46.0f);
  row.startButton = start;
  details.priceDisplayText = ButtonLabel(start);
  return idle->gameObject();
}

// While a research runs: the progress with the time left, five hours off, and finishing for gems.
GameObject* RunningPart(ScreenKit& kit, Component* area, UpgradeDetails& details) {
  UiBuilder& ui = kit.ui();
  UiRect* running = ui.group(area, "Running", Place::Fill());
  // One place serves both the back and the fill, so they cover each other exactly however the bar
  // is moved or resized. The corner pictures repeat the size 290 by 64 and must follow it.
  const Place bar{Anchor::Left, {0.0f, 0.0f}, {290.0f, 64.0f}};
  kit.panel(running, "ProgressBack", bar, palette::kPill, 20)->raycastTarget = false;
  Image* fill = ui.image(running, "Progress", bar, ScreenKit::Rounded(290, 64, 20), palette::kGreen);
  // The fill is cut off horizontally by fillAmount: 0 shows nothing, and 0.5 shows 145 of the 290
  // units.
  fill->fillMethod = FillMethod::Horizontal;
  fill->fillAmount = 0.0f;
  details.researchProgressDisplay = fill;
  // The timer is a child of the fill. The fill amount changes how much of the picture is drawn,
  // not its rectangle, so the text stays centred on the whole bar.
  details.timerDisplayText = kit.label(fill, "", Place::Fill(), 40.0f);
  details.timerDisplayText->outline = 3.0f;
  const std::string id = std::to_string(details.Id);
  // From the right edge of the 640 wide area, the gem button takes 180, then comes a gap of 10,
  // then this button's 150. It starts at 300 from the left, 10 past the end of the progress bar.
  kit.button(running, "ResearchFaster" + id, {Anchor::Right, {-190.0f, 0.0f}, {150.0f, kButtonHeight}}, "-5h",
             palette::kBlue, On(details, &UpgradeDetails::AdsUpgradeProcess), nullptr, 44.0f);
  Button* gems =
      kit.button(running, "ResearchGems" + id, {Anchor::Right, {0.0f, 0.0f}, {180.0f, kButtonHeight}}, "0",
                 palette::kPurple, On(details, &UpgradeDetails::GemUpgradeProcess), UiIcons::Gem(), 44.0f);
  // The details get the label inside the button, so that the real gem price can replace the "0"
  // without touching the icon.
  details.gemPriceDisplayText = ButtonLabel(gems);
  return running->gameObject();
}

void Row(ScreenKit& kit, Component* panel, int index, const ResearchContent::Item& item,
         UpgradeDetails& details) {
  // Leaves a margin of 40 on either side of the row.
  const float width = kWindow.x - 80.0f;
  // The first row starts 110 below the top, under the title, and the others follow by kRowStep:
  // index 2 starts at 110 + 2 × 128 = 366. Six rows end at 868, while the note at the foot of the
  // 960 high window begins at 888, so a seventh needs a new layout.
  Image* back =
      kit.panel(panel, "Row" + std::to_string(details.Id),
                {Anchor::Top, {0.0f, -110.0f - kRowStep * static_cast<float>(index)}, {width, kRowHeight}},
                palette::kPanelInset, 24);
  auto* row = back->gameObject()->AddComponent<ResearchRow>();
  row->details = &details;
  kit.icon(back, "Icon", {Anchor::Left, {18.0f, 0.0f}, {92.0f, 92.0f}}, EffectIcon(item.effect));
  kit.label(back, item.name, {Anchor::Left, {130.0f, 22.0f}, {430.0f, 56.0f}}, 44.0f, Color{},
            TextAnchor::MiddleLeft)
      ->bold = true;
  details.LevelDisplayText = kit.label(back, "", {Anchor::Left, {130.0f, -30.0f}, {430.0f, 44.0f}}, 34.0f,
                                       palette::kGold, TextAnchor::MiddleLeft);
  Text* effect = kit.label(back, "", {Anchor::Left, {570.0f, 0.0f}, {300.0f, 80.0f}}, 46.0f, palette::kGold);
  effect->bold = true;
  ShowEffectOn(details, effect);

  // The four state parts fill this same area and are built without hiding one another; the row
  // gets their objects so that one can be shown at a time. The area starts at 902 in the row's
  // 1560, and the effect's label before it ends at 870.
  UiRect* area = kit.ui().group(back, "State", {Anchor::Right, {-18.0f, 0.0f}, {640.0f, kButtonHeight}});
  // Besides returning its object, IdlePart also sets the row's durationText and startButton, which
  // is why it takes the row and RunningPart does not.
  row->idle = IdlePart(kit, area, details, *row);
  row->running = RunningPart(kit, area, details);
  row->maxed = kit.label(area, "Max Level", Place::Fill(), 48.0f, palette::kGold)->gameObject();
  row->coming = kit.label(area, "Coming soon", Place::Fill(), 44.0f, kMuted)->gameObject();
}

void OpenButton(ScreenKit& kit, Component* parent, const Place& place) {
  // The window is built with the research, after the screens.
  kit.button(
      parent, "Research", place, "Research", palette::kGreen,
      [] {
        // The instance is read at each press and not stored, so a press made before the window
        // exists does nothing.
        if (ResearchWindow* window = ResearchWindow::Instance) window->Open();
      },
      UpgradePictures::Flask(), 38.0f);
}

}  // namespace

// The two lists are matched by position: items[i] must be the upgrade that content.items[i]
// describes, and must not be null, because it is dereferenced.
void BuildResearchScreen(const ResearchContent& content, const std::vector<UpgradeDetails*>& items) {
  ScreenKit kit;
  // Over the screens and their balances, under the app-wide exit window.
  Canvas* canvas = kit.ui().canvas("Research", 10);
  // The controller comes before the dialog because the dialog's close handler is bound to it.
  auto* window = canvas->gameObject()->AddComponent<ResearchWindow>();
  ScreenKit::Dialog dialog = kit.dialog(canvas, "ResearchWindow", kWindow, "Research", palette::kGreen,
                                        Call(window, &ResearchWindow::Close));
  window->window = dialog.window;
  // Stops at the shorter list, so 6 content entries with 5 upgrades give 5 rows.
  for (std::size_t i = 0; i < items.size() && i < content.items.size(); ++i)
    Row(kit, dialog.panel, static_cast<int>(i), content.items[i], *items[i]);
  kit.label(dialog.panel, "Research goes on while the game is closed.",
            {Anchor::Bottom, {0.0f, 22.0f}, {1200.0f, 50.0f}}, 34.0f, kMuted);
}

// Makes two separate buttons with one name, one under each root, so that the button stays in the
// same spot whichever root is shown.
void BuildResearchButtons(ScreenKit& kit, ScreenParts& parts) {
  // Bottom left, in play and on the menu (the blood setting sits above it there).
  for (UiRect* root : {parts.scene.hudRoot, parts.scene.menuRoot})
    OpenButton(kit, root, {Anchor::BottomLeft, {40.0f, 40.0f}, {340.0f, 130.0f}});
}

}  // namespace rp

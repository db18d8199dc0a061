#include "app/scenes/screens/ScreenBuilders.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSprites.h"
#include "game/spells/AdsButton.h"
#include "game/spells/Rampage.h"
#include "game/spells/TimerCount.h"
#include "ui/BoostPictures.h"
#include "ui/MenuUI.h"
#include "ui/UiIcons.h"

namespace rp {

namespace {

// The rampage button stands left of the upgrade bar (three 256-wide steps, centred), as tall as it.
constexpr Vector2 kRampageSize{170.0f, 170.0f};
constexpr float kRampageX = -(3.0f * 256.0f) / 2.0f - 16.0f - kRampageSize.x / 2.0f;
// The badges hang under the gold counter (right edge 360 in from the screen's, top 30 down), clear of
// the level bar's goal star on their left.
constexpr float kBadgesRight = -340.0f;
constexpr float kBadgesTop = -30.0f;
constexpr Vector2 kBadgeSize{276.0f, 54.0f};
constexpr float kBadgeStep = 62.0f;

// Presses go through every picture and text under `rect` to what lies below.
void PassPresses(UiRect* rect) {
  for (Graphic* g : rect->gameObject()->GetComponentsInChildren<Graphic>(true)) g->raycastTarget = false;
}

// Slot 0's button: the caption, the picture, the price; while it runs a ring of the time left with the
// multiplier over the picture.
void RampageButton(ScreenKit& kit, UiRect* parent, Rampage& rampage) {
  UiBuilder& ui = kit.ui();
  Ref<Rampage> ref(&rampage);
  Button* button = kit.button(parent, "Rampage", {Anchor::Bottom, {kRampageX, 16.0f}, kRampageSize}, "",
                              palette::kRed, WithClick([ref] {
                                if (ref) ref->UseRampage(0);
                              }));
  rampage.rampageButtons[0] = button;
  auto* face = button->transform()->Find("Face")->gameObject()->GetComponent<Image>();
  Text* caption = kit.label(face, "Rampage", {Anchor::Top, {0.0f, -4.0f}, {156.0f, 36.0f}}, 32.0f);
  caption->bold = true;
  caption->bestFit = true;
  caption->outline = 3.0f;
  const Place picture{Anchor::Top, {0.0f, -40.0f}, {76.0f, 76.0f}};
  kit.icon(face, "Picture", picture, BoostPictures::Rampage());
  Image* price =
      kit.panel(face, "Price", {Anchor::Bottom, {0.0f, 6.0f}, {146.0f, 42.0f}}, palette::kPill, 21);
  price->raycastTarget = false;
  kit.icon(price, "Coin", {Anchor::Left, {2.0f, 0.0f}, {40.0f, 40.0f}}, UiIcons::Coin());
  kit.label(price, std::to_string(Rampage::kCost[0]), {Anchor::Stretch, {18.0f, 0.0f}, {-44.0f, 0.0f}},
            34.0f);

  UiRect* running = ui.group(face, "RampageRunning", {Anchor::Top, {0.0f, -36.0f}, {84.0f, 84.0f}});
  const auto circle = UiSprites::Circle(256);
  ui.image(running, "Back", Place::Fill(), circle, Color::Rgb(20, 24, 34, 210));
  Image* fill = ui.image(running, "Timer", Place::Fill(4.0f), circle, palette::kGold);
  fill->fillMethod = FillMethod::Radial360;
  ui.image(running, "Hole", Place::Fill(14.0f), circle, Color::Rgb(120, 24, 20, 240));
  Text* multiplier = ui.text(running, "X2", Place::Fill(), 40.0f, palette::kGold);
  multiplier->bold = true;
  PassPresses(running);
  rampage.progress[0] = fill;
  rampage.multiplierDisplayText[0] = multiplier;
  rampage._activeUITimer[0] = running->gameObject();
  running->gameObject()->SetActive(false);
}

// A badge that slides out from under the gold counter: the bonus's picture, its mark ("x2"), and its
// text; it lets presses through to the field.
TimerCount* Badge(ScreenKit& kit, UiRect* parent, const std::string& name, float top, int id,
                  std::shared_ptr<const ImageRGBA> picture, const std::string& mark) {
  UiBuilder& ui = kit.ui();
  UiRect* holder =
      ui.group(parent, name + "Holder", {Anchor::TopRight, {kBadgesRight, top}, {kBadgeSize.x, 0.0f}});
  UiRect* panel = ui.group(holder, name, {Anchor::Top, {0.0f, TimerCount::kRestHeight}, kBadgeSize});
  Image* face = kit.panel(panel, "Face", Place::Fill(), palette::kPill, 27);
  kit.icon(face, "Icon", {Anchor::Left, {4.0f, 0.0f}, {48.0f, 48.0f}}, std::move(picture));
  Text* markText =
      kit.label(face, mark, {Anchor::Left, {54.0f, 0.0f}, {50.0f, 48.0f}}, 34.0f, palette::kGold);
  markText->bold = true;
  Text* text = kit.label(face, "", {Anchor::Stretch, {52.0f, 0.0f}, {-116.0f, -8.0f}}, 30.0f);
  text->bestFit = true;
  PassPresses(panel);
  auto* badge = panel->gameObject()->AddComponent<TimerCount>();
  badge->id = id;
  badge->face = face->gameObject();
  badge->timeText = text;
  return badge;
}

void Badges(ScreenKit& kit, GameSceneParts& parts, AdsButton& boosts) {
  TimerCount* time =
      Badge(kit, parts.hudRoot, "TimeX2Badge", kBadgesTop, TimerCount::kTimeX2, BoostPictures::Speed(), "x2");
  TimerCount* gold = Badge(kit, parts.hudRoot, "GoldX3Badge", kBadgesTop - kBadgeStep, TimerCount::kGoldX3,
                           UiIcons::Coin(), "x3");
  // The triple gold's offer is locked while the bonus runs.
  if (parts.menu != nullptr && parts.menu->coin3xtimer) {
    GameObject* offer = parts.menu->coin3xtimer.get();
    gold->AdButton = offer->GetComponent<Button>();
    if (Transform* face = offer->transform()->Find("Face"))
      if (Transform* icon = face->Find("Icon")) gold->Adicon = icon->gameObject()->GetComponent<Image>();
  }
  boosts.time2x = time;
  boosts.coin3x = gold;
}

}  // namespace

void BuildBoostScreens(ScreenKit& kit, GameSceneParts& parts, AdsButton& boosts, Rampage& rampage) {
  RampageButton(kit, parts.hudRoot, rampage);
  Badges(kit, parts, boosts);
}

}  // namespace rp

/*
 * Builds the bar of upgrade buttons for the three defender lines and connects each button to its
 * line. MakeUpgradeButton creates the objects and returns them in an UpgradeButton; Wire then
 * hands them to the LineUpgrade. A press on the face buys the upgrade through the line, while a
 * press on the video layer, hidden at first, goes to the HUD's offer for that line.
 */
#include <algorithm>

#include "app/scenes/screens/ScreenBuilders.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/upgrades/ArcherCoreUpgrade.h"
#include "game/upgrades/WarriorsCoreUpgrade.h"
#include "ui/GameUI.h"
#include "ui/UiIcons.h"

namespace rp {

namespace {

constexpr Vector2 kButtonSize{240.0f, 170.0f};
constexpr float kButtonStep = 256.0f;
constexpr Color kFace = Color::Rgb(60, 150, 72);
constexpr Color kVideoFace = Color::Rgb(118, 70, 170);

// A coloured copy of one of the toolkit's white shapes: the face's two pictures carry their colours.
std::shared_ptr<const ImageRGBA> Coloured(const ImageRGBA& white, Color colour) {
  white.rgba();  // painted now if it waits for its first use: the copy starts from its pixels
  auto out = std::make_shared<ImageRGBA>(white);
  // The copy brings the source's id along, and the two now differ in their pixels, so it needs an
  // id of its own.
  out->id = ImageRGBA::NextId();
  // Four bytes a pixel. The fourth, alpha, is left alone, which keeps the shape's rounded edges.
  // The bound i + 3 stops before an incomplete last pixel.
  for (std::size_t i = 0; i + 3 < out->pixels.size(); i += 4) {
    out->pixels[i] = static_cast<std::uint8_t>(out->pixels[i] * colour.r);
    out->pixels[i + 1] = static_cast<std::uint8_t>(out->pixels[i + 1] * colour.g);
    out->pixels[i + 2] = static_cast<std::uint8_t>(out->pixels[i + 2] * colour.b);
  }
  return out;
}

// What the bar shows of one line: its name, its picture, the name analytics know it by, and its video
// offer.
struct LineLook {
  const char* name;
  const char* caption;
  // Passed to Upgrade on each purchase.
  const char* item;
  std::shared_ptr<const ImageRGBA> picture;
  // A member function pointer, bound to the HUD when the button is made.
  void (GameUI::*videoOffer)();
};

// The order of the two sprites matters: 0 is the face for buying, 1 the face for the video offer.
void Wire(LineUpgrade* line, const UpgradeButton& b) {
  line->button = b.face;
  line->buttonSprite = {b.pictures[0], b.pictures[1]};
  line->levelDisplayText = b.level;
  line->priceWrapper = b.priceWrapper;
  line->priceDisplayText[0] = b.price;
  line->adsBlockImage = b.videoOffer;
}

}  // namespace

UpgradeButton MakeUpgradeButton(ScreenKit& kit, Component* parent, const std::string& name,
                                const Place& place, const std::string& caption,
                                std::shared_ptr<const ImageRGBA> picture, std::function<void()> onBuy,
                                std::function<void()> onVideo) {
  UpgradeButton out;
  const int w = static_cast<int>(place.size.x);
  // The face is 9 lower than the button. At 170 high it is 161, and the corner radius is min(26,
  // 53) = 26; a button 60 high would get 51 / 3 = 17.
  const int faceHeight = static_cast<int>(place.size.y) - 9;
  const std::shared_ptr<const ImageRGBA> shape =
      ScreenKit::Rounded(w, faceHeight, std::min(26, faceHeight / 3));
  out.pictures[0] = Coloured(*shape, kFace);
  out.pictures[1] = Coloured(*shape, kVideoFace);
  out.button = kit.button(parent, name, place, "", Color::Rgb(40, 44, 60), WithClick(std::move(onBuy)));
  // Relies on the kit giving its buttons a child called "Face" with an Image on it. Neither lookup
  // is checked, so renaming that child breaks this line.
  out.face = out.button->transform()->Find("Face")->gameObject()->GetComponent<Image>();
  // The picture already carries its colour, so the tint goes back to the default; the button's own
  // colour would be multiplied in a second time.
  out.face->color = Color{};
  out.face->sprite = out.pictures[0];
  Image* face = out.face;
  kit.icon(face, "Picture", {Anchor::TopLeft, {10.0f, -10.0f}, {96.0f, 96.0f}}, std::move(picture));
  kit.label(face, caption, {Anchor::TopRight, {-10.0f, -6.0f}, {126.0f, 48.0f}}, 36.0f, Color{},
            TextAnchor::MiddleCenter)
      ->bestFit = true;
  out.level = kit.label(face, "Level 1", {Anchor::TopRight, {-10.0f, -54.0f}, {126.0f, 46.0f}}, 34.0f,
                        palette::kGold, TextAnchor::MiddleCenter);
  out.level->bestFit = true;

  Image* price = kit.panel(face, "PriceWrapper", {Anchor::Bottom, {0.0f, 10.0f}, {w - 24.0f, 50.0f}},
                           palette::kPill, 25);
  price->raycastTarget = false;
  kit.icon(price, "Coin", {Anchor::Left, {4.0f, 0.0f}, {46.0f, 46.0f}}, UiIcons::Coin());
  out.price = kit.label(price, "0", {Anchor::Stretch, {22.0f, 0.0f}, {-56.0f, 0.0f}}, 40.0f);
  out.priceWrapper = price->gameObject();

  // Over the whole face, so that a press anywhere on a button the gold cannot pay offers the video.
  UiRect* video = kit.ui().group(face, name + "Video", Place::Fill());
  auto* hit = video->gameObject()->AddComponent<Image>();
  // Invisible, but there has to be an image here for presses to land on.
  hit->color = Color{1.0f, 1.0f, 1.0f, 0.0f};
  video->gameObject()->AddComponent<Button>()->onClick.AddListener(std::move(onVideo));
  Image* strip =
      kit.panel(video, "Watch", {Anchor::Bottom, {0.0f, 10.0f}, {w - 24.0f, 50.0f}}, palette::kPurple, 25);
  strip->raycastTarget = false;
  kit.icon(strip, "Video", {Anchor::Left, {8.0f, 0.0f}, {42.0f, 42.0f}}, UiIcons::Video());
  kit.label(strip, "Free", {Anchor::Stretch, {22.0f, 0.0f}, {-56.0f, 0.0f}}, 38.0f);
  out.videoOffer = video->gameObject();
  // Hidden from the start, because while it is active it covers the face and takes the presses
  // meant for buying.
  video->gameObject()->SetActive(false);
  return out;
}

// Needs the HUD and the upgrades root in parts. Lines may be missing: a null one is skipped and
// its place in the bar stays empty.
void BuildUpgradeBar(ScreenKit& kit, GameSceneParts& parts) {
  const DefenderLines& lines = parts.defenderLines;
  GameUI* hud = parts.hud;
  UiRect* bar = kit.ui().group(parts.upgradesRoot, "UpgradeBar",
                               {Anchor::Bottom, {0.0f, 16.0f}, {3.0f * kButtonStep, kButtonSize.y}});
  const LineLook looks[] = {
      {"SwordUpgrade", "Sword", "Sword_Line", UiIcons::Sword(), &GameUI::AdsWarrioirUpgrade},
      {"SpearUpgrade", "Spear", "Spear_Line", UiIcons::Spear(), &GameUI::AdsSpearUpgrade},
      {"ArcherUpgrade", "Archers", "Archer_Line", UiIcons::Bow(), &GameUI::AdsArcherUpgrade},
  };
  // Must keep the order of the looks above, since one index reads both.
  LineUpgrade* const upgrades[] = {lines.sword, lines.spear, lines.archers};
  for (int i = 0; i < 3; ++i) {
    LineUpgrade* line = upgrades[i];
    if (line == nullptr) continue;
    const LineLook& look = looks[i];
    // Centres at -256, 0 and 256. Buttons 240 wide leave 16 between them.
    const Place place{Anchor::Center, {kButtonStep * static_cast<float>(i - 1), 0.0f}, kButtonSize};
    // The click holds a reference that is looked up at each press, so a line that is gone by then
    // makes the press do nothing.
    Ref<LineUpgrade> ref(line);
    const std::string item = look.item;
    const UpgradeButton b = MakeUpgradeButton(
        kit, bar, look.name, place, look.caption, look.picture,
        [ref, item] {
          if (LineUpgrade* l = ref.get()) l->Upgrade(item);
        },
        Call(hud, look.videoOffer));
    Wire(line, b);
  }
}

}  // namespace rp

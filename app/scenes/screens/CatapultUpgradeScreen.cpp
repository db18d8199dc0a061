#include "app/scenes/screens/ScreenBuilders.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/upgrades/CanonUpgrade.h"
#include "ui/GameUI.h"
#include "ui/UiIcons.h"
#include "ui/UpgradePictures.h"

namespace rp {

namespace {

constexpr Vector2 kSize{220.0f, 250.0f};
// Where the raised face ends and its darker edge shows below it.
constexpr float kEdge = 9.0f;

// A rounded face in one colour, so that the button can change its picture rather than its tint.
std::shared_ptr<const ImageRGBA> Painted(int width, int height, Color color) {
  const auto white = ScreenKit::Rounded(width, height, 26);
  white->rgba();  // painted now if it waits for its first use: the copy starts from its pixels
  auto image = std::make_shared<ImageRGBA>(*white);
  image->id = ImageRGBA::NextId();
  const float rgb[3] = {color.r, color.g, color.b};
  for (std::size_t i = 0; i < image->pixels.size(); ++i)
    if (i % 4 != 3) image->pixels[i] = static_cast<std::uint8_t>(image->pixels[i] * rgb[i % 4]);
  return image;
}

// A dark pill along the bottom of the face with an icon and a number.
Text* PricePill(ScreenKit& kit, Component* parent, const std::string& name, Color color,
                std::shared_ptr<const ImageRGBA> icon) {
  Image* pill = kit.panel(parent, name, {Anchor::Bottom, {0.0f, 14.0f}, {200.0f, 62.0f}}, color, 31);
  pill->raycastTarget = false;
  kit.icon(pill, "Icon", {Anchor::Left, {4.0f, 0.0f}, {56.0f, 56.0f}}, std::move(icon));
  Text* price = kit.label(pill, "0", {Anchor::Stretch, {26.0f, 0.0f}, {-64.0f, 0.0f}}, 40.0f);
  price->bold = true;
  price->outline = 3.0f;
  // The last catapult levels cost five digits: they shrink rather than break over two lines.
  price->bestFit = true;
  price->bestFitMinSize = 28.0f;
  return price;
}

// A press area over the whole button.
Button* Cover(ScreenKit& kit, Component* parent, const std::string& name, Color tint) {
  Image* cover = kit.panel(parent, name, Place::Fill(), tint);
  cover->sprite = ScreenKit::Rounded(static_cast<int>(kSize.x), static_cast<int>(kSize.y), 26);
  return cover->gameObject()->AddComponent<Button>();
}

}  // namespace

void BuildCatapultUpgradeButton(CanonUpgrade& upgrade, GameSceneParts& parts) {
  ScreenKit kit;
  UiBuilder& ui = kit.ui();
  // Under the screens' own canvas: their windows and hints cover it, on the menu and in play alike.
  Canvas* canvas = ui.canvas("UpgradeButtons", -1);
  UiRect* rect = ui.group(canvas, "CanonUpgradeButton", {Anchor::BottomRight, {-225.0f, 36.0f}, kSize});
  auto* edge = rect->gameObject()->AddComponent<Image>();
  edge->color = Color::Rgb(26, 78, 132);
  edge->sprite = ScreenKit::Rounded(static_cast<int>(kSize.x), static_cast<int>(kSize.y), 26);
  auto* press = rect->gameObject()->AddComponent<Button>();
  press->onClick.AddListener([ref = Ref<CanonUpgrade>(&upgrade)] {
    if (ref) ref->Upgrade("Canon");
  });

  const int faceHeight = static_cast<int>(kSize.y - kEdge);
  upgrade.buttonSprite = {Painted(static_cast<int>(kSize.x), faceHeight, palette::kBlue),
                          Painted(static_cast<int>(kSize.x), faceHeight, palette::kGrey)};
  upgrade.button = ui.image(rect, "Face", {Anchor::Top, {0.0f, 0.0f}, {kSize.x, kSize.y - kEdge}},
                            upgrade.buttonSprite[0]);
  for (int stage = 0; stage < UpgradePictures::kStages; ++stage)
    upgrade.canonImage.emplace_back(kit.icon(upgrade.button.get(), "Picture" + std::to_string(stage),
                                             {Anchor::Top, {0.0f, -8.0f}, {124.0f, 124.0f}},
                                             UpgradePictures::CatapultStage(stage))
                                        ->gameObject());
  upgrade.levelDisplayText =
      kit.label(upgrade.button.get(), "Level 1", {Anchor::Top, {0.0f, -116.0f}, {220.0f, 46.0f}}, 36.0f);
  upgrade.levelDisplayText->bold = true;
  upgrade.levelDisplayText->outline = 3.0f;
  Text* price = PricePill(kit, upgrade.button.get(), "Price", palette::kPill, UiIcons::Coin());
  upgrade.priceWrapper = price->transform()->parent()->gameObject();
  upgrade.priceDisplayText[0] = price;

  // Gold short: the whole button offers the upgrade for a video.
  Button* ads = Cover(kit, rect, "CanonUpgradeAdsButton", Color{0.0f, 0.0f, 0.0f, 0.0f});
  ads->onClick.AddListener([hud = Ref<GameUI>(parts.hud)] {
    if (hud) hud->AdsCanonUpgrade();
  });
  upgrade.priceDisplayText[1] = PricePill(kit, ads, "Video", palette::kPurple, UiIcons::Video());
  upgrade.adsBlockImage = ads->gameObject();

  // At the top: the whole button tells that a better catapult is coming.
  Button* top = Cover(kit, rect, "CanonUpgradeMaxButton", Color{0.0f, 0.0f, 0.0f, 0.3f});
  kit.icon(top, "Star", {Anchor::TopRight, {10.0f, 10.0f}, {64.0f, 64.0f}}, UiIcons::Star());
  upgrade.purchaseBlockImage = top;
  top->gameObject()->SetActive(false);
  if (parts.hud != nullptr)
    upgrade.openComingWindow = WithClick(Call(parts.hud, &GameUI::OpenCanonComingWindow));
}

}  // namespace rp

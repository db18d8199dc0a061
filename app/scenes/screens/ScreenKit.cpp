/*
 * Builds the styled controls shared by the screens, by stacking rounded shapes on objects made
 * with the toolkit's builder. The constructor sets the theme before a control can be made, and
 * with the toolkit's own corners off, the shapes come from two process-wide caches keyed by size.
 * Controls build on one another: counter starts from panel, and dialog uses roundButton for its
 * close button. The pointers returned let a caller wire the parts to its controllers. Sizes are
 * read from the given place, so buttons and counters need a fixed size rather than a stretched
 * one.
 */
#include "app/scenes/screens/ScreenKit.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSprites.h"
#include "engine/ui/UiWindow.h"
#include "ui/UiIcons.h"
#include "ui/WindowsUI.h"

namespace rp {

namespace {

Color Shade(Color c, float factor) {
  return {c.r * factor, c.g * factor, c.b * factor, c.a};
}

// The raised look: the edge shows this far below the face.
constexpr float kEdge = 9.0f;

}  // namespace

// The sprite is shared by every control of the same size and radius, so it is handed out as const,
// and colour is set on the image instead. Entries are never dropped, and the map has no lock, so
// calls must stay on one thread.
std::shared_ptr<const ImageRGBA> ScreenKit::Rounded(int width, int height, int radius) {
  static std::map<std::tuple<int, int, int>, std::shared_ptr<const ImageRGBA>> cache;
  // A new key gets a null pointer here, which is what sends the first request on to the drawing
  // below.
  auto& slot = cache[{width, height, radius}];
  if (!slot) slot = UiSprites::RoundedRect(width, height, radius);
  return slot;
}

std::shared_ptr<const ImageRGBA> ScreenKit::Round(int diameter) {
  static std::map<int, std::shared_ptr<const ImageRGBA>> cache;
  auto& slot = cache[diameter];
  if (!slot) slot = UiSprites::Circle(diameter);
  return slot;
}

// The result is callable even when the action is empty: it then just clicks. It therefore passes
// the onClick tests in button, roundButton and dialog, where a bare empty function would not.
std::function<void()> WithClick(std::function<void()> action) {
  return [action = std::move(action)] {
    WindowsUI::PlayClick();
    if (action) action();
  };
}

ScreenKit::ScreenKit() {
  UiTheme& theme = ui_.theme();
  theme.panel = palette::kPanel;
  theme.textOutline = 3.0f;
  theme.backdrop = Color::Rgb(6, 10, 20, 170);
  // Rounded shapes come from the cache below; the toolkit would draw a new one for every control.
  theme.cornerRadius = 0;
  theme.fontSize = 44.0f;
}

// Corners are added only for a fixed size of at least one pixel each way; a stretched panel such
// as the loading overlay keeps square corners because its final size is not known here.
Image* ScreenKit::panel(Component* parent, const std::string& name, const Place& place, Color color,
                        int radius) {
  Image* image = ui_.panel(parent, name, place, color);
  // This depends on the order of the Anchor enum: anchors with a fixed size must come before
  // StretchTop.
  if (place.anchor < Anchor::StretchTop && place.size.x >= 1.0f && place.size.y >= 1.0f && radius > 0)
    image->sprite = Rounded(static_cast<int>(place.size.x), static_cast<int>(place.size.y), radius);
  return image;
}

Text* ScreenKit::label(Component* parent, const std::string& content, const Place& place, float size,
                       Color color, TextAnchor align) {
  Text* text = ui_.text(parent, content, place, size, color, align);
  // Weight follows size, so a label of 44 stays regular and one of 50 turns bold.
  text->bold = size >= 48.0f;
  return text;
}

Image* ScreenKit::icon(Component* parent, const std::string& name, const Place& place,
                       std::shared_ptr<const ImageRGBA> sprite, Color tint) {
  return ui_.image(parent, name, place, std::move(sprite), tint);
}

// The edge image and the Button share one object; the face is its child, and the shine, icon and
// caption are children of the face, added in the order they are drawn.
Button* ScreenKit::button(Component* parent, const std::string& name, const Place& place,
                          const std::string& text, Color color, std::function<void()> onClick,
                          std::shared_ptr<const ImageRGBA> glyph, float fontSize) {
  const int w = std::max(8, static_cast<int>(place.size.x));
  const int h = std::max(8, static_cast<int>(place.size.y));
  // A third of the height matters only below 78 pixels: 60 gives a radius of 20, while 80 and 132
  // both give 26.
  const int radius = std::min(26, h / 3);
  UiRect* rect = ui_.group(parent, name + "Button", place);
  auto* edge = rect->gameObject()->AddComponent<Image>();
  edge->color = Shade(color, 0.6f);
  edge->sprite = ScreenKit::Rounded(w, h, radius);
  auto* button = rect->gameObject()->AddComponent<Button>();
  if (onClick) button->onClick.AddListener(std::move(onClick));

  // The face hangs from the top, so a button 132 high has a face of 123 and shows 9 pixels of edge
  // below it.
  const float faceHeight = static_cast<float>(h) - kEdge;
  Image* face = ui_.image(button, "Face", {Anchor::Top, {0.0f, 0.0f}, {static_cast<float>(w), faceHeight}},
                          ScreenKit::Rounded(w, static_cast<int>(faceHeight), radius), color);
  face->preserveAspect = false;
  ui_.image(face, "Shine", {Anchor::Top, {0.0f, -6.0f}, {static_cast<float>(w) - 24.0f, faceHeight * 0.42f}},
            ScreenKit::Rounded(std::max(8, w - 24), std::max(8, static_cast<int>(faceHeight * 0.42f)),
                               std::max(4, radius - 8)),
            Color{1.0f, 1.0f, 1.0f, 0.16f})
      ->preserveAspect = false;

  float textLeft = 16.0f;
  if (glyph) {
    // Height normally decides: a face of 123 gives an icon of about 81. The width limit keeps the
    // icon inside a narrow button.
    const float side = std::min(faceHeight * 0.66f, static_cast<float>(w) * 0.8f);
    if (text.empty()) {
      ui_.image(face, "Icon", {Anchor::Center, {0.0f, 0.0f}, {side, side}}, std::move(glyph));
    } else {
      // With the pivot in the middle, 18 plus half the side puts the icon's left edge 18 pixels
      // in. The caption then starts at 24 plus the side, 6 pixels after the icon.
      ui_.image(face, "Icon", {Anchor::Left, {18.0f + side * 0.5f, 0.0f}, {side, side}}, std::move(glyph))
          ->rect()
          ->setPivot({0.5f, 0.5f});
      textLeft = 24.0f + side;
    }
  }
  // ButtonLabel looks for a Text under the button and this is the only one, so a button with an
  // empty caption has none to find.
  if (!text.empty()) {
    // The offset and the shrink together leave textLeft free on the left and 16 on the right. With
    // an icon of 81, textLeft is 105, so the box is 121 narrower and moves 44.5 to the right.
    Text* caption = ui_.text(
        face, text, {Anchor::Stretch, {(textLeft - 16.0f) * 0.5f, 0.0f}, {-(textLeft + 16.0f), -12.0f}},
        fontSize, Color{}, TextAnchor::MiddleCenter);
    caption->gameObject()->setName("Label");
    caption->bold = true;
    caption->bestFit = true;
    caption->outline = 3.0f;
    // Alpha is forced to full so that a translucent button still gets a solid outline.
    caption->outlineColor = Shade(color, 0.35f).withAlpha(1.0f);
  }
  return button;
}

Button* ScreenKit::roundButton(Component* parent, const std::string& name, Vector2 center, Anchor anchor,
                               float diameter, std::shared_ptr<const ImageRGBA> glyph, Color color,
                               std::function<void()> onClick) {
  const int d = std::max(8, static_cast<int>(diameter));
  UiRect* rect = ui_.group(parent, name + "Button", {anchor, center, {diameter, diameter}});
  auto* edge = rect->gameObject()->AddComponent<Image>();
  edge->color = Shade(color, 0.6f);
  edge->sprite = ScreenKit::Round(d);
  auto* button = rect->gameObject()->AddComponent<Button>();
  if (onClick) button->onClick.AddListener(std::move(onClick));
  // The face is 7.2 pixels smaller both ways and hangs from the top, so the edge shows 7.2 below
  // and 3.6 at each side.
  const float face = diameter - kEdge * 0.8f;
  Image* top = ui_.image(button, "Face", {Anchor::Top, {0.0f, 0.0f}, {face, face}},
                         ScreenKit::Round(static_cast<int>(face)), color);
  if (glyph)
    ui_.image(top, "Icon", {Anchor::Center, {0.0f, 0.0f}, {face * 0.62f, face * 0.62f}}, std::move(glyph));
  return button;
}

// All proportions come from the height. The text must stay a direct child of the pill, since
// BuildScreens takes the text's parent to place the gems button on it.
Text* ScreenKit::counter(Component* parent, const std::string& name, const Place& place,
                         std::shared_ptr<const ImageRGBA> glyph) {
  const float h = place.size.y;
  Image* pill = panel(parent, name, place, palette::kPill, static_cast<int>(h / 2));
  ui_.image(pill, "Icon", {Anchor::Left, {-h * 0.12f, 0.0f}, {h * 1.15f, h * 1.15f}}, std::move(glyph));
  // The margins come to 1.2 heights on the left, clear of the icon, and 0.1 on the right: about
  // 103 and 9 for a pill 86 high.
  Text* value = ui_.text(pill, "0", {Anchor::Stretch, {h * 0.55f, 0.0f}, {-h * 1.3f, 0.0f}}, h * 0.62f,
                         Color{}, TextAnchor::MiddleCenter);
  value->gameObject()->setName("Value");
  value->bold = true;
  value->outline = 3.0f;
  // A long number runs past its box instead of breaking onto a second line.
  value->horizontalOverflow = HorizontalWrapMode::Overflow;
  return value;
}

ScreenKit::Dialog ScreenKit::dialog(Component* parent, const std::string& name, Vector2 size,
                                    const std::string& title, Color ribbon, std::function<void()> onClose) {
  UiBuilder::Window window = ui_.window(parent, name, size);
  window.panel->sprite = Rounded(static_cast<int>(size.x), static_cast<int>(size.y), 26);
  Dialog d{window.window, window.panel, nullptr, nullptr};
  // A lighter rim inside the dark panel frames the content.
  Image* rim =
      ui_.image(window.panel, "Rim", {Anchor::Center, {0.0f, 0.0f}, {size.x - 28.0f, size.y - 28.0f}},
                ScreenKit::Rounded(static_cast<int>(size.x - 28.0f), static_cast<int>(size.y - 28.0f), 20),
                Color{1.0f, 1.0f, 1.0f, 0.06f});
  rim->preserveAspect = false;
  // The cap takes over at widths above about 1055: a dialog of 900 gets a ribbon of 648, one of
  // 1100 gets 760 instead of 792.
  const float ribbonWidth = std::min(size.x * 0.72f, 760.0f);
  Image* band = ui_.image(window.panel, "Ribbon", {Anchor::Top, {0.0f, 50.0f}, {ribbonWidth, 116.0f}},
                          ScreenKit::Rounded(static_cast<int>(ribbonWidth), 116, 30), ribbon);
  band->preserveAspect = false;
  d.title = ui_.text(band, title, Place::Fill(10), 66.0f, Color{}, TextAnchor::MiddleCenter);
  d.title->bold = true;
  d.title->bestFit = true;
  d.title->outline = 4.0f;
  d.title->outlineColor = Shade(ribbon, 0.35f).withAlpha(1.0f);
  // roundButton adds its own ending, so the close button of "SettingsUI" is named
  // "SettingsUICloseButton".
  if (onClose)
    d.close = roundButton(window.panel, name + "Close", {20.0f, 20.0f}, Anchor::TopRight, 104.0f,
                          UiIcons::Close(), palette::kRed, std::move(onClose));
  return d;
}

}  // namespace rp

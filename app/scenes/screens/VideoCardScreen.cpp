/*
 * Builds the full-screen card shown for a sponsored video and hands its changing parts to a
 * VideoCard component. The name, the countdown and the progress bar are created without content
 * here, and the skip and close buttons call back into the component.
 */
#include "app/scenes/screens/ScreenBuilders.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/UiIcons.h"
#include "ui/VideoCard.h"

namespace rp {

void BuildVideoCard() {
  ScreenKit kit;
  UiBuilder& ui = kit.ui();
  // Over every window of the game: a video takes the whole screen.
  Canvas* canvas = ui.canvas("VideoCard", 90);
  // The component sits on the canvas, one level above the screen it is given, so switching that
  // screen off does not switch the component off too.
  auto* card = canvas->gameObject()->AddComponent<VideoCard>();
  Image* screen = kit.panel(canvas, "VideoScreen", Place::Fill(), Color::Rgb(8, 10, 18), 0);
  card->card = screen->gameObject();
  kit.label(screen, "Sponsored video", {Anchor::Top, {0.0f, -60.0f}, {900.0f, 60.0f}}, 40.0f,
            Color::Rgb(150, 160, 180));
  card->networkText =
      kit.label(screen, "", {Anchor::Center, {0.0f, 200.0f}, {1400.0f, 160.0f}}, 130.0f, palette::kGold);
  card->networkText->outlineColor = Color::Rgb(96, 46, 10);
  kit.icon(screen, "Play", {Anchor::Center, {0.0f, 10.0f}, {180.0f, 180.0f}}, UiIcons::Video());
  card->countdownText = kit.label(screen, "", {Anchor::Center, {0.0f, -150.0f}, {1000.0f, 80.0f}}, 60.0f);
  card->progress = ui.slider(screen, "Progress", {Anchor::Center, {0.0f, -250.0f}, {1200.0f, 40.0f}});
  // Both buttons are kept as game objects, so the component can show or hide each as a whole.
  card->skipButton = kit.button(screen, "VideoSkip", {Anchor::TopRight, {-40.0f, -40.0f}, {300.0f, 110.0f}},
                                "Skip", palette::kGrey, Call(card, &VideoCard::Skip), UiIcons::Close(), 44.0f)
                         ->gameObject();
  card->closeButton =
      kit.button(screen, "VideoClose", {Anchor::Bottom, {0.0f, 80.0f}, {520.0f, 132.0f}}, "Collect reward",
                 palette::kGreen, Call(card, &VideoCard::Close), UiIcons::Coin(), 48.0f)
          ->gameObject();
}

}  // namespace rp

/*
 * Builds the settings window, the round button that opens it and the frame rate label, and ties
 * them to one SettingsWindow component. Buttons call that component's methods, and the texts
 * showing each setting's state are stored in its fields so that it can rewrite them. BuildScreens
 * must have made the canvas and the menu's root first.
 */
#include "app/scenes/screens/ScreenBuilders.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiWindow.h"
#include "game/battle/LevelEnd.h"
#include "ui/FPS.h"
#include "ui/FrameRate.h"
#include "ui/SettingsWindow.h"
#include "ui/TextSize.h"
#include "ui/UiIcons.h"

namespace rp {

namespace {

// The frame rate at the top left under the pause button and the profile card, over everything.
GameObject* fpsLabel(ScreenKit& kit, Canvas* canvas) {
  UiRect* box = kit.ui().group(canvas, "FPS", {Anchor::TopLeft, {30.0f, -212.0f}, {420.0f, 48.0f}});
  Text* text = kit.label(box, FPS::Label(0.0f), Place::Fill(), 34.0f, palette::kGold, TextAnchor::MiddleLeft);
  // Lets presses through to whatever lies under the label.
  text->raycastTarget = false;
  box->gameObject()->AddComponent<FPS>()->_FPSText = text;
  // The label starts as the setting says, and its object is returned so that the settings
  // component can switch it later.
  box->gameObject()->SetActive(FPS::Shown());
  return box->gameObject();
}

}  // namespace

void BuildSettingsScreen(ScreenKit& kit, ScreenParts& parts) {
  Canvas* canvas = parts.scene.screens;
  // The component lives on an object of its own, not on the window, so hiding the window does not
  // switch it off.
  auto* settings = GameObject::Create("SettingsWindow")->AddComponent<SettingsWindow>();
  settings->fpsLabel = fpsLabel(kit, canvas);
  settings->reloadScene = [] { LevelEnd::ReloadGameScene(); };

  // Opened from beside the sound switch at the top of the menu's settings column.
  kit.roundButton(parts.scene.menuRoot, "Settings", {-210.0f, -170.0f}, Anchor::TopRight, 118.0f,
                  UiIcons::Catapult(), palette::kOrange, Call(settings, &SettingsWindow::Open));
  // The box is 22 wider than the button and starts 11 further right, so the two share a centre
  // line, with 4 pixels between them.
  kit.label(parts.scene.menuRoot, "Settings", {Anchor::TopRight, {-199.0f, -292.0f}, {140.0f, 40.0f}}, 30.0f);

  auto d = kit.dialog(canvas, "SettingsUI", {1600.0f, 850.0f}, "Settings", palette::kBlue,
                      Call(settings, &SettingsWindow::Close));
  settings->window = d.window;
  kit.label(d.panel, "Catapult", {Anchor::Top, {0.0f, -120.0f}, {800.0f, 56.0f}}, 42.0f,
            Color::Rgb(200, 210, 230));
  settings->catapultText =
      kit.label(d.panel, "", {Anchor::Top, {0.0f, -180.0f}, {800.0f, 64.0f}}, 52.0f, palette::kGold);
  kit.button(d.panel, "DragAim", {Anchor::Top, {-220.0f, -270.0f}, {400.0f, 120.0f}}, "Drag to aim",
             palette::kGreen, Call(settings, &SettingsWindow::ChooseDrag), nullptr, 44.0f);
  kit.button(d.panel, "Swipe", {Anchor::Top, {220.0f, -270.0f}, {400.0f, 120.0f}}, "Swipe", palette::kGreen,
             Call(settings, &SettingsWindow::ChooseSwipe), nullptr, 44.0f);
  // Two columns of switches under the catapult's choice, each a label with its button beside it.
  auto row = [&](bool right, float y, const std::string& label, const std::string& name,
                 const std::string& state, std::function<void()> onTap) {
    // On the 1600 panel the left column has its label at 60 to 500 and its button at 520 to 780;
    // the right one has them at 820 to 1260 and 1280 to 1540. Offsets on the right count back from
    // the right edge, hence the minus signs.
    const Anchor anchor = right ? Anchor::BottomRight : Anchor::BottomLeft;
    const float labelX = right ? -340.0f : 60.0f;
    const float buttonX = right ? -60.0f : 520.0f;
    kit.label(d.panel, label, {anchor, {labelX, y}, {440.0f, 100.0f}}, 42.0f, Color{},
              TextAnchor::MiddleLeft);
    Button* button = kit.button(d.panel, name, {anchor, {buttonX, y}, {260.0f, 100.0f}}, state,
                                palette::kBlue, std::move(onTap), nullptr, 44.0f);
    // The caption is found inside the button, so state must not be empty: button makes no text for
    // an empty one.
    return ButtonLabel(button);
  };
  // Rows sit 320, 190 and 60 above the bottom, so buttons 100 high have gaps of 30, and the top
  // row stays 40 below the catapult's buttons.
  settings->frameRateText =
      row(false, 320.0f, "Frame rate", "FrameRate", FrameRate::Label(FrameRate::Saved()),
          Call(settings, &SettingsWindow::NextFrameRate));
  // "Off" is a fixed first caption, while the frame rate and text size rows start from their saved
  // values.
  settings->shakeStateText = row(false, 190.0f, "Reduce shake", "ReduceShake", "Off",
                                 Call(settings, &SettingsWindow::ToggleReduceShake));
  settings->fpsStateText =
      row(false, 60.0f, "Show FPS", "ShowFps", "Off", Call(settings, &SettingsWindow::ToggleFps));
  settings->paletteStateText = row(true, 320.0f, "Colour-blind colours", "ColourBlind", "Off",
                                   Call(settings, &SettingsWindow::ToggleColourBlind));
  settings->textSizeText = row(true, 190.0f, "Text size", "TextSize", TextSize::Label(TextSize::Saved()),
                               Call(settings, &SettingsWindow::NextTextSize));
  d.window->gameObject()->SetActive(false);
}

}  // namespace rp

/*
 * Changes the saved settings and shows them in the window. Each button saves through the class
 * that owns the setting, then showState reads everything back, so the labels follow what is
 * stored. Start notes the catapult and colours in use, and Close compares against them to decide
 * whether the scene must be built again.
 */
#include "ui/SettingsWindow.h"

#include "engine/ui/Text.h"
#include "engine/ui/UiWindow.h"
#include "game/catapult/Screenshake.h"
#include "ui/ColourPalette.h"
#include "ui/FPS.h"
#include "ui/FrameRate.h"
#include "ui/TextSize.h"
#include "ui/WindowsUI.h"

namespace rp {

void SettingsWindow::Start() {
  // Has to be taken before the player can change anything, or Close would compare the new choice
  // with itself.
  _built = CanonChoice::Saved();
  _builtColourBlind = ColourPalette::ColourBlind();
  showState();
}

void SettingsWindow::Open() {
  WindowsUI::PlayClick();
  showState();
  if (!window) return;
  window->gameObject()->SetActive(true);
  window->SetTrigger("show");
}

void SettingsWindow::Close() {
  WindowsUI::PlayClick();
  if (window) window->SetTrigger("hide");
  // Compares end states, not presses: going from Drag to Swipe and back to Drag before closing
  // rebuilds nothing.
  const bool rebuild = CanonChoice::Saved() != _built || ColourPalette::ColourBlind() != _builtColourBlind;
  if (rebuild && reloadScene) reloadScene();
}

void SettingsWindow::ChooseDrag() {
  choose(CanonChoice::Control::Drag);
}

void SettingsWindow::ChooseSwipe() {
  choose(CanonChoice::Control::Swipe);
}

void SettingsWindow::choose(CanonChoice::Control control) {
  WindowsUI::PlayClick();
  CanonChoice::Save(control);
  showState();
}

void SettingsWindow::ToggleFps() {
  WindowsUI::PlayClick();
  FPS::SetShown(!FPS::Shown());
  showState();
}

void SettingsWindow::ToggleReduceShake() {
  WindowsUI::PlayClick();
  Screenshake::SetReduced(!Screenshake::Reduced());
  showState();
}

void SettingsWindow::ToggleColourBlind() {
  WindowsUI::PlayClick();
  ColourPalette::SetColourBlind(!ColourPalette::ColourBlind());
  showState();
}

void SettingsWindow::NextTextSize() {
  WindowsUI::PlayClick();
  // Next is worked out before the save, from the size in use until then.
  TextSize::Save(TextSize::Next());
  showState();
}

void SettingsWindow::NextFrameRate() {
  WindowsUI::PlayClick();
  FrameRate::Save(FrameRate::Next());
  showState();
}

// Refreshes every label whichever setting changed, and skips those that are not set.
void SettingsWindow::showState() {
  if (catapultText) catapultText->text = CanonChoice::Label(CanonChoice::Saved());
  const bool fps = FPS::Shown();
  if (fpsStateText) fpsStateText->text = fps ? "On" : "Off";
  // The frame-rate label itself is switched here too, so the toggle takes effect without a
  // rebuild.
  if (fpsLabel) fpsLabel->SetActive(fps);
  if (shakeStateText) shakeStateText->text = Screenshake::Reduced() ? "On" : "Off";
  if (frameRateText) frameRateText->text = FrameRate::Label(FrameRate::Saved());
  if (paletteStateText) paletteStateText->text = ColourPalette::ColourBlind() ? "On" : "Off";
  if (textSizeText) textSizeText->text = TextSize::Label(TextSize::Saved());
}

}  // namespace rp

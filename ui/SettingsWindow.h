#pragma once

#include <functional>

#include "engine/Engine.h"
#include "game/catapult/CanonChoice.h"

namespace rp {

class Text;
class UiWindow;

// The menu's settings window: which catapult to play with ("Drag to aim" or "Swipe") and whether the
// frame rate shows ("Show FPS"), how many frames a second are drawn ("Frame rate"), whether the camera
// shakes less ("Reduce shake"), the colour-blind-safe colours ("Colour-blind colours") and the text size
// ("Text size"). All are saved at once; the text size shows at once.
// The level is built with the chosen catapult and colours, so closing the window after a change of either
// builds the game scene again.
class SettingsWindow : public Behaviour {
 public:
  Ref<UiWindow> window;
  // The choice as the window shows it, and the frame-rate switch's state ("On" / "Off").
  Ref<Text> catapultText;
  Ref<Text> fpsStateText;
  Ref<Text> shakeStateText;
  Ref<Text> frameRateText;
  Ref<Text> paletteStateText;
  Ref<Text> textSizeText;
  // The frame-rate label, shown while the setting is on.
  Ref<GameObject> fpsLabel;
  // Builds the game scene again for a new catapult (installed by the screens).
  std::function<void()> reloadScene;

  void Start() override;

  void Open();
  void Close();
  void ChooseDrag();
  void ChooseSwipe();
  void ToggleFps();
  void ToggleReduceShake();
  void ToggleColourBlind();
  // 100, 125, 150 per cent, and round again.
  void NextTextSize();
  // 30, 60, then the display's own rate where it is higher, and round again.
  void NextFrameRate();

 private:
  void choose(CanonChoice::Control control);
  void showState();

  // The catapult and colours the scene was built with, before any change in the window.
  CanonChoice::Control _built = CanonChoice::Control::Drag;
  bool _builtColourBlind = false;
};

}  // namespace rp

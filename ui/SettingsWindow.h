#pragma once

#include <functional>

#include "engine/Engine.h"
#include "game/catapult/CanonChoice.h"

namespace rp {

class Text;
class UiWindow;

// The menu's settings window: which catapult to play with ("Drag to aim" or "Swipe") and whether the
// frame rate shows ("Show FPS"), how many frames a second are drawn ("Frame rate") and whether the camera
// shakes less ("Reduce shake"). All are saved at once.
// The level is built with the chosen catapult, so closing the window after a change builds the game scene
// again.
class SettingsWindow : public Behaviour {
 public:
  Ref<UiWindow> window;
  // The choice as the window shows it, and the frame-rate switch's state ("On" / "Off").
  Ref<Text> catapultText;
  Ref<Text> fpsStateText;
  Ref<Text> shakeStateText;
  Ref<Text> frameRateText;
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
  // 30, 60, then the display's own rate where it is higher, and round again.
  void NextFrameRate();

 private:
  void choose(CanonChoice::Control control);
  void showState();

  // The catapult the scene was built with, before any change in the window.
  CanonChoice::Control _built = CanonChoice::Control::Drag;
};

}  // namespace rp

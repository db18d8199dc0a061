#pragma once

#include "engine/Engine.h"

namespace rp {

class AudioSource;
class UiWindow;

// The one object that lives for the whole run of the app: the exit window opened by the back key and
// the flags that hold for one run.
class DoNotDestroy : public Behaviour {
 public:
  static Ref<DoNotDestroy> Instance;

  // The exit confirmation window; it lives under this object so that it survives the reloads too.
  Ref<UiWindow> exitUI;
  // The offline-income window has been handled in this run (also set when play starts).
  bool isOfflineEarnShow = false;
  // The click sound on this object.
  Ref<AudioSource> _audio;

  void Awake() override;
  // The back key (Escape) freezes game time and shows the exit window when it is released.
  void Update() override;

  // The exit window's confirm button: quits the app.
  void exitGame();
  // The exit window's cancel button: hides the window and lets game time run again.
  void closeExit();

 private:
  void openExit();
  void clickSound();
};

}  // namespace rp

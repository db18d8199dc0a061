#pragma once

#include "engine/Engine.h"

namespace rp {

// The one object that lives for the whole run of the app: the exit window opened by the back key and
// the flags that hold for one run.
class DoNotDestroy : public Behaviour {
 public:
  static Ref<DoNotDestroy> Instance;

  // The exit confirmation window.
  Ref<GameObject> exitUI;
  // The offline-income window has been handled in this run (also set when play starts).
  bool isOfflineEarnShow = false;

  void Awake() override;

  // The exit window's confirm button: quits the app.
  void exitGame();
  // The exit window's cancel button: hides the window and lets game time run again.
  void closeExit();
  // The back key: freezes game time and shows the exit window.
  void openExit();

 private:
  void clickSound();
};

}  // namespace rp

#pragma once

#include "engine/Engine.h"

namespace rp {

class Slider;

// The boot loading screen: counts `loadTime` one-second steps while the device is online, no popup is
// open and the settings document is not still on its way, then counts the open and moves on to the game
// scene.
class LoadingAnim : public Behaviour {
 public:
  static Ref<LoadingAnim> instance;

  Ref<Slider> loadingSlider;
  float loadVal = 0.0f;
  int loadTime = 2;
  int gameScene = 1;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

  bool finished() const { return _finished; }

 private:
  Routine Loading(int n);
  static bool CanCount();
  void finish();

  bool _finished = false;
};

}  // namespace rp

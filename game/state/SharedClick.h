#pragma once

#include "engine/Engine.h"

namespace rp {

// The button click every screen shares, as the game's own buttons reach it: the screens implement it
// and register when they wake, so a spell button clicks like the rest without knowing the screens.
class SharedClick : public Behaviour {
 public:
  static Ref<SharedClick> Instance;

  // Plays the click once; callers check the sound setting first.
  virtual void playClickSound() = 0;
  // The click of a button action: played when sound is on and a screen has registered.
  static void PlayClick();
};

}  // namespace rp

#pragma once

#include "engine/Engine.h"

namespace rp {

class AudioSource;

// Plays its own object's sound a set time after it is asked to (a tune that follows a window's opening).
class MusicDelay : public Behaviour {
 public:
  // Seconds of game time before the sound plays.
  float _delayTimer = 0.0f;
  Ref<AudioSource> _auidoSource;

  void Start() override;
  void StartMusic();

 private:
  Routine playLater();
};

}  // namespace rp

#pragma once

#include "engine/Engine.h"

namespace rp {

class AudioSource;

// The poison cloud of the poison spell: enemies standing in its trigger volume take poison ticks.
// It removes itself 40 s after it is placed.
class PoisonWrapper : public Behaviour {
 public:
  static constexpr float kLifetime = 40.0f;

  // The cloud's hiss, played as it settles when sound is on.
  Ref<AudioSource> _audioSource;

  void Start() override;
};

}  // namespace rp

#pragma once

#include "engine/Engine.h"

namespace rp {

class AudioSource;
class ParticleSystem;

// The bomber of the bomber spell: it goes off 15 s after it sets out, or at once when the player presses
// on it. Its blast stays on the field 6 s after the bomber is gone.
class BombWrapper : public Behaviour {
 public:
  static constexpr float kFuseSeconds = 15.0f;
  static constexpr float kBlastSeconds = 6.0f;
  // The blast goes off this high above the bomber's feet.
  static constexpr float kBlastHeight = 1.2f;

  // The blast, with its BombParticle trigger; it waits switched off under the bomber.
  Ref<ParticleSystem> boolParticle;
  // The blast's sound (on the blast, so that it outlasts the bomber).
  Ref<AudioSource> _audioSource;

  void Start() override;
  void OnMouseDown() override;

  void Explode();
  bool exploded() const { return _exploded; }

 private:
  Routine fuse();
  bool _exploded = false;
};

}  // namespace rp

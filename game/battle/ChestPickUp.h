#pragma once

#include "engine/Engine.h"

namespace rp {

class Collider;
class ParticleSystem;
class RandomChest;

// A chest on the field: a press on it opens the chest manager's window for its kind, plays the opening
// burst where it stood and removes it.
class ChestPickUp : public Behaviour {
 public:
  Ref<ParticleSystem> PickUpCHestParticle;
  Ref<RandomChest> _randomChest;
  Ref<Collider> _collider;

  void Awake() override;
  void OnMouseDown() override;
  // The same as a press: the autoplayer and the tests open a chest this way.
  void Open();

 private:
  bool _opened = false;
};

}  // namespace rp

#pragma once

#include "engine/Engine.h"

namespace rp {

class Collider;
class ParticleSystem;

// A mine on the field: the first enemy or boss that walks into it takes 500 and the mine is gone.
// Anything else that touches it leaves it armed.
class Mine : public Behaviour {
 public:
  static constexpr int kDamage = 500;

  // The blast shown where the mine goes off (it stands apart from the mine, which goes at once).
  Ref<ParticleSystem> _explosionMine;

  void OnTriggerEnter(Collider& other) override;

 private:
  // Gone off: units that reach it in the same step find nothing.
  bool _spent = false;
};

}  // namespace rp

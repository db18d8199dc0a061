#pragma once

#include "engine/Engine.h"

namespace rp {

// The research bonus added to poison, thrown-weapon, particle, bomb and fire hits.
class BoostDamage : public Behaviour {
 public:
  static int damage;

  void Start() override;
  // One research level: +10, saved.
  void Upgrade();
};

}  // namespace rp

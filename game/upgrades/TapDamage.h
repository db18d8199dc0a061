#pragma once

#include "engine/Engine.h"

namespace rp {

// The research bonus of the tap attack: the damage one tap deals to an enemy or a boss.
class TapDamage : public Behaviour {
 public:
  static int TapDamageValue;

  void Start() override;
  // One research level: +5, saved.
  void Upgrade();
};

}  // namespace rp

#pragma once

#include "engine/Engine.h"

namespace rp {

class Collider;

// A fixed-damage blade volume: every enemy or boss that walks into it takes the research bonus + 15.
class Bayonet : public Behaviour {
 public:
  static constexpr int kDamage = 15;

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace rp

#pragma once

#include "engine/Engine.h"

namespace rp {

class Collider;

// The bomber's blast: every enemy and boss that comes into it takes the research bonus + 150, once per
// entry.
class BombParticle : public Behaviour {
 public:
  static constexpr int kDamage = 150;

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace rp

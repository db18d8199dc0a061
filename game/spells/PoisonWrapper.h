#pragma once

#include "engine/Engine.h"

namespace rp {

// The poison cloud of the poison spell: enemies standing in its trigger volume take poison ticks.
// It removes itself 40 s after it is placed.
class PoisonWrapper : public Behaviour {
 public:
  static constexpr float kLifetime = 40.0f;

  void Start() override;
};

}  // namespace rp

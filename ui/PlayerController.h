#pragma once

#include "engine/Engine.h"

namespace rp {

// A development aid: the arrow keys (or A/D and W/S) spin its rigid body, as a torque of
// (horizontal × Speed × frame time, 0, vertical × Speed × frame time).
class PlayerController : public Behaviour {
 public:
  float Speed = 10.0f;

  void Update() override;

  // -1, 0 or 1 from the keys of the "Horizontal" and "Vertical" axes.
  static float Axis(const char* name);
};

}  // namespace rp

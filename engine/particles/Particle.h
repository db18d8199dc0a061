#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace rp {

// One live particle as the renderer draws it: world position and velocity, current size and colour.
struct Particle {
  Vector3 position{0.0f};  // world
  Vector3 velocity{0.0f};  // world units per second
  float size = 1.0f;
  Color color;
  float age = 0.0f;
  float lifetime = 1.0f;
};

}  // namespace rp

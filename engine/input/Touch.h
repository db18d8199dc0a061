#pragma once

#include "engine/core/Math.h"

namespace rp {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen (on a desktop the held left mouse button is a finger too).
struct Touch {
  int fingerId = -1;
  Vector2 position{0.0f};       // pixels, origin at the bottom left of the screen
  Vector2 deltaPosition{0.0f};  // movement since the last frame
  TouchPhase phase = TouchPhase::Canceled;
};

}  // namespace rp

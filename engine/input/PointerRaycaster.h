#pragma once

#include "engine/core/Math.h"

namespace rp {

class GameObject;

// Finds the object whose collider lies under a screen point, through a ray from the main camera. The
// input system asks it when the pointer goes down, to send that object OnMouseDown, OnMouseDrag and
// OnMouseUp.
class PointerRaycaster {
 public:
  virtual ~PointerRaycaster() = default;
  // `screenPosition` in pixels from the bottom left; null when the ray hits nothing.
  virtual GameObject* pick(Vector2 screenPosition) = 0;
};

}  // namespace rp

#pragma once

#include <functional>

#include "engine/Engine.h"

namespace rp {

// Keeps a hint (a pointing hand) on the screen point of an object of the field, such as the catapult's
// marker, as the camera and the object move. Until the object exists the hint stays where it was built.
class HintAnchor : public Behaviour {
 public:
  // Finds the object to follow (asked every frame until it answers).
  std::function<Transform*()> findTarget;
  // Reference units from the object's screen point to the hint.
  Vector2 offset{0.0f, 0.0f};

  void LateUpdate() override;

 private:
  Ref<Transform> _target;
};

}  // namespace rp

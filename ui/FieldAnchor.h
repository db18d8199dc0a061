#pragma once

#include <functional>

#include "engine/Engine.h"

namespace rp {

// Keeps a screen control on the screen point of an object of the field, as the camera and the object
// move: a hint's pointing hand at the catapult's marker, the lines' and the tower sites' on-field
// buttons. Until the object exists the control stays where it was built. The control hangs from the
// centre of its parent.
class FieldAnchor : public Behaviour {
 public:
  // Finds the object to follow (asked every frame until it answers).
  std::function<Transform*()> findTarget;
  // Reference units from the object's screen point to the control.
  Vector2 offset{0.0f, 0.0f};

  void LateUpdate() override;

 private:
  Ref<Transform> _target;
};

}  // namespace rp

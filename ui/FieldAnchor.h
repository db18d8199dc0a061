#pragma once

#include <functional>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Rectangle.h"

namespace rp {

class UiRect;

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
  // Screen controls this one must not cover (the HUD's corners): where it would, it moves aside the
  // shortest way, so two buttons never meet under one finger.
  std::vector<Ref<UiRect>> keepClearOf;

  void LateUpdate() override;

 private:
  // The shift, in pixels, that takes `own` clear of every control to keep clear of.
  Vector2 clearance(const Rectangle& own) const;

  Ref<Transform> _target;
};

}  // namespace rp

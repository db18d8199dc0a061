#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rp {

class UiRect;
struct UiNode;

// How a control shows its state: by tinting itself and everything under it, or not at all.
enum class Transition { None, ColorTint };

// A control the pointer operates (button, toggle, slider, input field). A press goes to the nearest
// one at or above the graphic hit; one that is not interactable swallows it and looks dimmed.
class Selectable : public Component {
 public:
  bool interactable = true;
  Transition transition = Transition::ColorTint;
  Color pressedColor{0.72f, 0.72f, 0.72f, 1.0f};
  Color disabledColor{0.5f, 0.5f, 0.5f, 0.7f};

  // Interactable itself and under no group or closing window that forbids it.
  bool IsInteractable() const;
  UiRect* rect() const;

  // Pointer calls from the event system, only while interactable. `node` is this control's layout.
  virtual void onPointerDown(const UiNode& /*node*/, Vector2 /*screen*/) {}
  virtual void onPointerDrag(const UiNode& /*node*/, Vector2 /*screen*/) {}
  // Released over the control it was pressed on.
  virtual void onPointerClick() {}
};

}  // namespace rp

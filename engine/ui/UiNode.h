#pragma once

#include <optional>

#include <glm/mat3x3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Display.h"
#include "engine/ui/Rectangle.h"

namespace rp {

class CanvasGroup;
class GameObject;
class Graphic;
class Selectable;
class UiRect;
class UiWindow;

// One control of the screen as laid out this frame: where it is and what reaches it from above.
struct UiNode {
  GameObject* object = nullptr;
  UiRect* rect = nullptr;  // null: the object fills its parent
  Graphic* graphic = nullptr;
  Selectable* selectable = nullptr;
  UiWindow* window = nullptr;
  CanvasGroup* group = nullptr;
  int parent = -1;  // index in the tree; -1 for a canvas
  int canvas = -1;  // index of the node's canvas

  // Node space (reference units, origin at the pivot, y up) to screen pixels (origin bottom left).
  glm::mat3 toScreen{1.0f};
  Rectangle local;           // the control's rectangle in node space
  Color tint;                // fades, control states and group alphas of the node and its parents
  bool interactable = true;  // no CanvasGroup above forbids it
  bool closing = false;      // inside a closing window: takes no presses, yet does not look disabled
  bool blocksRaycasts = true;
  float canvasScale = 1.0f;  // screen pixels per reference unit
  float screenHeight = 0.0f;
  // A window's animated scale on its way down to the part it applies to.
  const UiRect* pendingScaleTarget = nullptr;
  float pendingScale = 1.0f;

  Vector2 toScreenPoint(Vector2 local) const;
  // The node-space point under a screen point; nothing when the node is squashed flat.
  std::optional<Vector2> toLocalPoint(Vector2 screen) const;
  bool contains(Vector2 screen) const;
  // The screen box around the node's rectangle (y up, origin bottom left).
  Rectangle screenBounds() const;
  // The screen box around a rectangle of node space.
  Rectangle screenBoundsOf(const Rectangle& area) const;
  // A quad of the overlay covering `localRect` (node space), with the node's turn.
  ScreenQuad quad(const Rectangle& localRect, const Color& color) const;
};

}  // namespace rp

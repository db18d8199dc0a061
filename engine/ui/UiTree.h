#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UiNode.h"

namespace rp {

class Canvas;
class Engine;
class EventSystem;
class GameObject;
class Selectable;

// The controls of every active root canvas, laid out for this moment, back to front: canvases by sort
// order, then parents before children and earlier siblings before later ones. Hit tests go front to back.
class UiTree {
 public:
  // Lays out the canvases of the running engine's screen.
  static UiTree Build(Engine& engine);
  UiTree(const std::vector<Canvas*>& roots, Vector2 screenSize, const EventSystem* events);

  // The node of one object, laid out through its parents (with no canvas above it, the screen is its
  // parent at one pixel per unit). Used for a single control's rectangle outside a frame's layout.
  static UiNode Resolve(const GameObject& object);

  const std::vector<UiNode>& nodes() const { return nodes_; }
  const UiNode& node(int index) const { return nodes_[static_cast<std::size_t>(index)]; }
  // The front-most node whose graphic takes presses under the point, or -1.
  int raycast(Vector2 screen) const;
  // The nearest node at or above `index` that holds a selectable control, or -1.
  int selectableAt(int index) const;
  int indexOf(const GameObject* object) const;

 private:
  void visit(GameObject& object, int parent, int canvas, const EventSystem* events);

  std::vector<UiNode> nodes_;
  Vector2 screen_{0.0f};
};

}  // namespace rp

/*
 * Projects the followed object to the screen, turns that pixel point into units of the parent's
 * area, and then pushes the control off the rectangles it must keep clear of.
 */
#include "ui/FieldAnchor.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiTree.h"

namespace rp {

void FieldAnchor::LateUpdate() {
  if (!_target && findTarget) _target = findTarget();
  UiRect* rect = GetComponent<UiRect>();
  const Camera* camera = Camera::main();
  Transform* parent = transform()->parent();
  UiRect* area = parent != nullptr ? parent->gameObject()->GetComponent<UiRect>() : nullptr;
  if (!_target || rect == nullptr || camera == nullptr || area == nullptr) return;
  const Vector3 screen = camera->WorldToScreenPoint(_target->position());
  // A point level with the camera or behind it gives no usable position, so the control keeps its
  // last place.
  if (!(screen.z > 0.0f)) return;
  // One layout of the area gives both its pixels and its units.
  const UiNode layout = UiTree::Resolve(*area->gameObject());
  const Rectangle pixels = layout.screenBounds();
  const Rectangle units = layout.local;
  if (units.width <= 0.0f || pixels.width <= 0.0f) return;
  // Pixels to reference units, from the centre of the area the hint hangs in.
  const float scale = pixels.width / units.width;
  rect->anchoredPosition = (Vector2(screen.x, screen.y) - pixels.center()) / scale + offset;
  // The tree is resolved again because the overlap test needs the pixels of the position just set.
  if (!keepClearOf.empty())
    rect->anchoredPosition += clearance(UiTree::Resolve(*gameObject()).screenBounds()) / scale;
}

Vector2 FieldAnchor::clearance(const Rectangle& own) const {
  constexpr float kGap = 2.0f;
  Vector2 shift(0.0f);
  for (const Ref<UiRect>& other : keepClearOf) {
    if (!other || !other->gameObject()->activeInHierarchy()) continue;
    const Rectangle r = other->screenRect();
    // Each control is tested against the rectangle as already moved, so the order of the list
    // matters.
    const Rectangle at{own.x + shift.x, own.y + shift.y, own.width, own.height};
    if (at.xMax() <= r.xMin() || r.xMax() <= at.xMin() || at.yMax() <= r.yMin() || r.yMax() <= at.yMin())
      continue;
    // The smallest of the four ways out.
    const float left = r.xMin() - at.xMax() - kGap, right = r.xMax() - at.xMin() + kGap;
    const float down = r.yMin() - at.yMax() - kGap, up = r.yMax() - at.yMin() + kGap;
    // With `at` from 90 to 130 and `r` from 100 to 200, left is -32 and right is 112, so -32 wins.
    const float sideways = std::abs(left) < right ? left : right;
    const float upright = std::abs(down) < up ? down : up;
    if (std::abs(sideways) <= std::abs(upright)) {
      shift.x += sideways;
    } else {
      shift.y += upright;
    }
  }
  return shift;
}

}  // namespace rp

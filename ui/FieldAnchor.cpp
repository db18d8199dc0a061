#include "ui/FieldAnchor.h"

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
  if (!(screen.z > 0.0f)) return;
  // One layout of the area gives both its pixels and its units.
  const UiNode layout = UiTree::Resolve(*area->gameObject());
  const Rectangle pixels = layout.screenBounds();
  const Rectangle units = layout.local;
  if (units.width <= 0.0f || pixels.width <= 0.0f) return;
  // Pixels to reference units, from the centre of the area the hint hangs in.
  const float scale = pixels.width / units.width;
  rect->anchoredPosition = (Vector2(screen.x, screen.y) - pixels.center()) / scale + offset;
}

}  // namespace rp

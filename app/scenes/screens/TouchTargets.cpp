/*
 * Gives each control on a canvas that is smaller than kTouchTarget in either direction a
 * transparent child image that catches presses over the larger area. The control's own rectangle
 * and look stay as they are.
 */
#include <algorithm>

#include "app/scenes/screens/ScreenBuilders.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiRect.h"

namespace rp {

void WidenTouchTargets() {
  UiBuilder ui;
  for (Selectable* control : FindObjectsOfType<Selectable>(true)) {
    UiRect* rect = control->rect();
    if (rect == nullptr || control->GetComponentInParent<Canvas>() == nullptr) continue;
    const Rectangle own = rect->localRect();
    if (own.width >= kTouchTarget && own.height >= kTouchTarget) continue;
    // Only the short side grows: a wide, low control keeps its width.
    const Vector2 size(std::max(own.width, kTouchTarget), std::max(own.height, kTouchTarget));
    Image* area =
        ui.image(control, "HitArea", {Anchor::Center, {0.0f, 0.0f}, size}, nullptr, Color{1, 1, 1, 0});
    area->raycastTarget = true;
  }
}

}  // namespace rp

#include "game/defenders/FieldMenu.h"

#include <algorithm>

#include "engine/ui/UiRect.h"

namespace rp {

namespace {

// How far [low, high] must move to lie inside [min, max] (toward min when it is wider).
float Inside(float low, float high, float min, float max) {
  if (high > max) return std::max(max - high, min - low);
  return std::max(0.0f, min - low);
}

}  // namespace

void FieldMenu::PlaceAt(UiRect& menu, const UiRect& at, Vector2 offset) {
  menu.anchoredPosition = at.anchoredPosition + offset;
  Transform* parent = menu.transform()->parent();
  const UiRect* area = parent != nullptr ? parent->gameObject()->GetComponent<UiRect>() : nullptr;
  if (area == nullptr) return;
  const Rectangle bounds = area->localRect();
  Vector2 pivotAt;
  Vector2 size;
  menu.layoutIn(bounds, pivotAt, size);
  const Vector2 low = pivotAt - menu.pivot * size;
  const Vector2 high = low + size;
  menu.anchoredPosition += Vector2(Inside(low.x, high.x, bounds.xMin(), bounds.xMax()),
                                   Inside(low.y, high.y, bounds.yMin(), bounds.yMax()));
}

}  // namespace rp

/*
 * Places a menu at its button, shifts it into the parent's area and arms it for closing. openAt
 * clears isActive and starts arm(); Update ignores touches until arm() sets the flag, then leaves
 * the closing to the subclass's closeMenus.
 */
#include "game/defenders/FieldMenu.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiRect.h"
#include "services/save/SaveKeys.h"

namespace rp {

namespace {

// How far [low, high] must move to lie inside [min, max] (toward min when it is wider).
float Inside(float low, float high, float min, float max) {
  // In the area 0 to 100, a span 90 to 120 moves by max(-20, -90) = -20. A span 10 to 130 is too
  // wide and moves by max(-30, -10) = -10, so its low edge lands on 0.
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

void FieldMenu::openAt(GameObject& menu, const GameObject* at, Vector2 offset) {
  UiRect* rect = menu.GetComponent<UiRect>();
  const UiRect* atRect = at != nullptr ? at->GetComponent<UiRect>() : nullptr;
  if (rect != nullptr && atRect != nullptr) PlaceAt(*rect, *atRect, offset);
  menu.SetActive(true);
  isActive = false;
  // Without this, the wait left from an earlier opening could arm the reopened menu before its own
  // delay is over.
  StopCoroutine(_arming);
  _arming = StartCoroutine(arm());
}

Routine FieldMenu::arm() {
  co_await WaitForSeconds(kOpeningDelay);
  isActive = true;
  _arming = 0;
}

void FieldMenu::Update() {
  if (!isActive || Input::touchCount() < 1) return;
  // The first level's hints keep the menus open until the tutorial is over.
  if (!PlayerPrefs::HasKey(keys::kTutorialUI)) return;
  if (!EventSystem::IsPointerOverGameObject(Input::GetTouch(0).fingerId)) closeMenus();
}

}  // namespace rp

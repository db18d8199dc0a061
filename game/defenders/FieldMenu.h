#pragma once

#include "engine/Engine.h"

namespace rp {

class UiRect;

// The menus that open over the field (the line pop-ups, the tower sites' menus) open where their
// on-field button is, and stay whole on the screen.
class FieldMenu {
 public:
  // Moves `menu` to `at` (a control hanging from the same point of the same area) plus `offset`, then
  // as little as it takes to keep it inside that area.
  static void PlaceAt(UiRect& menu, const UiRect& at, Vector2 offset);
};

}  // namespace rp

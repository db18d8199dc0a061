/*
 * Finds a graphic's UiRect by a component lookup at each call.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiRect.h"

namespace rp {

UiRect* Graphic::rect() const {
  return GetComponent<UiRect>();
}

}  // namespace rp

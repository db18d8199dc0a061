/*
 * Gives target and control one shared answer each frame, or leaves both alone without a condition.
 */
#include "ui/ShownWhile.h"

#include "engine/ui/Selectable.h"

namespace rp {

void ShownWhile::LateUpdate() {
  if (!condition) return;
  const bool holds = condition();
  if (target) target->SetActive(holds);
  if (control) control->interactable = holds;
}

}  // namespace rp

/*
 * Decides whether a control can be operated by walking from it up to the root, where one
 * forbidding group or closing window is enough to refuse.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiWindow.h"

namespace rp {

bool Selectable::IsInteractable() const {
  if (!interactable || gameObject() == nullptr) return false;
  // Starts at the control itself, so a group or window on its own object counts as well.
  for (Transform* t = transform(); t != nullptr; t = t->parent()) {
    GameObject* o = t->gameObject();
    if (auto* group = o->GetComponent<CanvasGroup>(); group != nullptr && !group->interactable) return false;
    if (auto* window = o->GetComponent<UiWindow>(); window != nullptr && window->closing()) return false;
  }
  return true;
}

UiRect* Selectable::rect() const {
  return GetComponent<UiRect>();
}

}  // namespace rp

/*
 * Keeps an on/off state and shows or hides the mark's object with it; listeners hear of a real
 * change after both are updated.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/ui/Graphic.h"

namespace rp {

void Toggle::setIsOn(bool on) {
  if (on == isOn_) return;
  setIsOnWithoutNotify(on);
  onValueChanged.Invoke(on);
}

void Toggle::setIsOnWithoutNotify(bool on) {
  isOn_ = on;
  showGraphic();
}

void Toggle::showGraphic() const {
  Graphic* g = graphic.get();
  if (g == nullptr) return;
  // Hiding its own object would make the toggle vanish with its mark.
  if (g->gameObject() == gameObject()) {
    Debug::LogWarning("Toggle '" + gameObject()->name() + "': the check mark must be on a child object");
    return;
  }
  g->gameObject()->SetActive(isOn_);
}

}  // namespace rp

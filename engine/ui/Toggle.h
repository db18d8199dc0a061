#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace rp {

class Graphic;

// An on/off switch: a click flips it; `graphic` (a check mark, on its own object) shows while it is on.
class Toggle : public Selectable {
 public:
  Ref<Graphic> graphic;
  UiEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void setIsOn(bool on);
  void setIsOnWithoutNotify(bool on);

  void onPointerClick() override { setIsOn(!isOn_); }

 private:
  void showGraphic() const;
  bool isOn_ = true;
};

}  // namespace rp

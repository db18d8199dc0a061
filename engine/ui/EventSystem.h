#pragma once

#include <map>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace rp {

class Engine;
class InputField;
class Selectable;
class UiTree;

// Sends the pointers to the screen controls: a press goes to the control under it (front-most first),
// a release over the same control clicks it, a drag moves a slider. It also owns the keyboard focus of
// input fields and answers whether a point of the screen is over a control.
class EventSystem : public EngineSystem {
 public:
  explicit EventSystem(Engine& engine);

  // Whether the mouse (or the first finger) is over a control of an active canvas that takes presses.
  static bool IsPointerOverGameObject();
  // The same for the touch with this finger id; false when no such touch is down.
  static bool IsPointerOverGameObject(int fingerId);
  bool isScreenPointOverControl(Vector2 screen) const;

  // Held down by a pointer that is still over it (drawn in its pressed colour).
  bool isPressed(const Selectable& control) const;

  InputField* focusedField() const;
  // Starts editing `field` (null: stops editing); the field being left reports onEndEdit.
  void focus(InputField* field);
  // Unscaled time at which the current field took the focus (the caret blinks from there).
  double focusTime() const { return focusTime_; }

  // After the input system: this frame's touches are known.
  int order() const override { return -800; }
  void onFrameStart() override;

 private:
  struct PointerState {
    Ref<Selectable> pressed;
    bool inside = false;
  };
  void handlePointers();
  void handleTyping();

  Engine& engine_;
  std::map<int, PointerState> pointers_;
  Ref<InputField> focused_;
  double focusTime_ = 0.0;
};

}  // namespace rp

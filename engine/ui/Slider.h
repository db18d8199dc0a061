#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace rp {

class UiRect;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between minValue and maxValue shown by a fill (its anchors follow the value) and an optional
// handle. Dragging moves it while it is interactable; a progress bar is a slider that is not.
class Slider : public Selectable {
 public:
  Ref<UiRect> fillRect;
  Ref<UiRect> handleRect;
  SliderDirection direction = SliderDirection::LeftToRight;
  bool wholeNumbers = false;
  UiEvent<float> onValueChanged;

  float value() const { return value_; }
  void setValue(float v);
  void setValueWithoutNotify(float v);
  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  void setMinValue(float v);
  void setMaxValue(float v);
  // 0…1 between the ends.
  float normalizedValue() const;
  void setNormalizedValue(float t);
  // Puts the fill and handle where the value says (after changing fillRect or handleRect).
  void refresh();

  void onPointerDown(const UiNode& node, Vector2 screen) override { follow(node, screen); }
  void onPointerDrag(const UiNode& node, Vector2 screen) override { follow(node, screen); }

 private:
  float clamp(float v) const;
  void follow(const UiNode& node, Vector2 screen);

  float min_ = 0.0f;
  float max_ = 1.0f;
  float value_ = 0.0f;
};

}  // namespace rp

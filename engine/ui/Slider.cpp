/*
 * Keeps a slider's value within its range and moves the fill and handle to match. A new value goes
 * through clamp, and refresh then writes it out as anchors. follow works the other way, turning a
 * pointer position into a fraction of the track. Both mirror the fraction for reversed directions,
 * so the handle stays under the pointer.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/UiNode.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiTree.h"

namespace rp {

float Slider::clamp(float v) const {
  // NaN would slip through the comparisons of a clamp, so it and the infinities become the
  // minimum.
  if (!std::isfinite(v)) v = min_;
  // The ends may be given in falling order, such as 10 to 0.
  const float lo = std::min(min_, max_);
  const float hi = std::max(min_, max_);
  v = math::Clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
  const float before = value_;
  setValueWithoutNotify(v);
  if (value_ != before) onValueChanged.Invoke(value_);
}

void Slider::setValueWithoutNotify(float v) {
  value_ = clamp(v);
  refresh();
}

void Slider::setMinValue(float v) {
  min_ = std::isfinite(v) ? v : 0.0f;
  // Clamps the current value to the new range, which reports a change if it had to move.
  setValue(value_);
}

void Slider::setMaxValue(float v) {
  max_ = std::isfinite(v) ? v : 1.0f;
  setValue(value_);
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero.
  if (max_ == min_) return 0.0f;
  return math::Clamp01((value_ - min_) / (max_ - min_));
}

void Slider::setNormalizedValue(float t) {
  setValue(min_ + (max_ - min_) * math::Clamp01(t));
}

void Slider::refresh() {
  const float t = normalizedValue();
  const bool reversed =
      direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  const bool vertical =
      direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  const int axis = vertical ? 1 : 0;
  if (UiRect* fill = fillRect.get()) {
    fill->anchorMin = {0.0f, 0.0f};
    fill->anchorMax = {1.0f, 1.0f};
    if (reversed) {
      // At t = 0.25 the fill spans 0.75 to 1, growing from the far end.
      fill->anchorMin[axis] = 1.0f - t;
    } else {
      fill->anchorMax[axis] = t;
    }
  }
  if (UiRect* handle = handleRect.get()) {
    handle->anchorMin = {0.0f, 0.0f};
    handle->anchorMax = {1.0f, 1.0f};
    // Both anchors meet at one point along the axis, while the other axis stays stretched over the
    // parent.
    handle->anchorMin[axis] = handle->anchorMax[axis] = reversed ? 1.0f - t : t;
  }
}

void Slider::follow(const UiNode& node, Vector2 screen) {
  // The track is what the fill or the handle moves along; without one, the slider itself.
  UiNode track = node;
  UiRect* moving = handleRect ? handleRect.get() : fillRect.get();
  if (moving != nullptr && moving->transform()->parent() != nullptr)
    track = UiTree::Resolve(*moving->transform()->parent()->gameObject());
  const auto p = track.toLocalPoint(screen);
  if (!p) return;
  const bool vertical =
      direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  const bool reversed =
      direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  const float along =
      vertical ? (p->y - track.local.y) / track.local.height : (p->x - track.local.x) / track.local.width;
  // A track of zero length divides to infinity or NaN; the value then stays as it is.
  if (!std::isfinite(along)) return;
  // Positions beyond the track are clamped there, so dragging past an end holds the value at that
  // end.
  setNormalizedValue(reversed ? 1.0f - along : along);
}

}  // namespace rp

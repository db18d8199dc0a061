/*
 * Animates a number label from 0 to a target; CountTo() starts the run, Update() advances it, and
 * Show() ends it.
 */
#include "ui/CountUp.h"

#include <cmath>
#include <string>

#include "engine/input/Input.h"
#include "engine/ui/Text.h"

namespace rp {

namespace {

bool PressedThisFrame() {
  bool pressed = Input::GetMouseButtonDown(0);
  for (int i = 0; i < Input::touchCount() && !pressed; ++i)
    pressed = Input::GetTouch(i).phase == TouchPhase::Began;
  return pressed;
}

float EaseOutCubic(float t) {
  const float rest = 1.0f - t;
  return 1.0f - rest * rest * rest;
}

}  // namespace

void CountUp::CountTo(int value) {
  _target = value;
  _elapsed = 0.0f;
  _counting = true;
  write(0);
}

void CountUp::Show(int value) {
  _target = value;
  _counting = false;
  write(value);
}

void CountUp::Update() {
  if (!_counting) return;
  _elapsed += Time::unscaledDeltaTime();
  // Finishing through Show() writes the exact target, free of the rounding down below.
  if (PressedThisFrame() || _elapsed >= kSeconds) {
    Show(_target);
    return;
  }
  // Halfway through, the easing gives 1 - 0.125 = 0.875, so a target of 200 shows 175.
  const float shown = static_cast<float>(_target) * EaseOutCubic(_elapsed / kSeconds);
  write(static_cast<int>(std::floor(shown)));
}

void CountUp::write(int value) {
  if (label) label->text = std::to_string(value);
}

}  // namespace rp

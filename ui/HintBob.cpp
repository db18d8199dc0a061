/*
 * Swings the element from its resting position out along `direction` and back, starting from rest
 * at each enable.
 */
#include "ui/HintBob.h"

#include <cmath>

#include "engine/ui/UiRect.h"

namespace rp {

void HintBob::OnEnable() {
  _time = 0.0f;
  // Rest is taken once, since a later enable may find the element mid-swing.
  if (UiRect* rect = GetComponent<UiRect>(); rect != nullptr && !_hasRest) {
    _rest = rect->anchoredPosition;
    _hasRest = true;
  }
}

void HintBob::Update() {
  UiRect* rect = GetComponent<UiRect>();
  if (rect == nullptr || period <= 0.0f) return;
  _time += Time::unscaledDeltaTime();
  // Goes 0, 1, 0 over a period: with 0.9 s the peak is at 0.45 s.
  const float phase = 0.5f - 0.5f * std::cos(_time / period * 2.0f * 3.14159265f);
  rect->anchoredPosition = _rest + direction * (distance * phase);
}

}  // namespace rp

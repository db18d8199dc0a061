/*
 * Clamps and sorts the keys once, at construction, so that evaluate can find its two neighbours by
 * binary search.
 */
#include "engine/particles/FloatCurve.h"

#include <algorithm>

#include "engine/core/Math.h"

namespace rp {

FloatCurve::FloatCurve(std::initializer_list<Key> keys) : keys_(keys) {
  for (auto& k : keys_) k.time = math::Clamp01(k.time);
  // Stable, so keys with equal times keep their listed order: two inner keys at 0.5 make a jump,
  // and the later one applies at 0.5 itself.
  std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

float FloatCurve::evaluate(float t) const {
  if (keys_.empty()) return 1.0f;
  if (t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  auto next =
      std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Key& k) { return v < k.time; });
  auto prev = next - 1;
  const float span = next->time - prev->time;
  const float u = span > 0.0f ? (t - prev->time) / span : 1.0f;
  return prev->value + (next->value - prev->value) * u;
}

}  // namespace rp

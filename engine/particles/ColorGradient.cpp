/*
 * Puts the keys in time order once, at construction, so that evaluate can find the two keys around
 * a time by binary search and blend all four channels between them.
 */
#include "engine/particles/ColorGradient.h"

#include <algorithm>

#include "engine/core/Math.h"

namespace rp {

ColorGradient::ColorGradient(std::initializer_list<Key> keys) : keys_(keys) {
  for (auto& k : keys_) k.time = math::Clamp01(k.time);
  std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

Color ColorGradient::evaluate(float t) const {
  if (keys_.empty()) return {};
  if (t <= keys_.front().time) return keys_.front().color;
  if (t >= keys_.back().time) return keys_.back().color;
  // With t strictly between the end keys, a key exists on each side; keys at 0.2 and 0.6 give u =
  // 0.5 at t = 0.4.
  auto next =
      std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Key& k) { return v < k.time; });
  auto prev = next - 1;
  const float span = next->time - prev->time;
  const float u = span > 0.0f ? (t - prev->time) / span : 1.0f;
  const Color& a = prev->color;
  const Color& b = next->color;
  return {a.r + (b.r - a.r) * u, a.g + (b.g - a.g) * u, a.b + (b.b - a.b) * u, a.a + (b.a - a.a) * u};
}

}  // namespace rp

/*
 * Builds keyframe tracks and samples them. The constructor clamps and sorts the keys once, and
 * sampling relies on that order to find the two keys around a time.
 */
#include "engine/animation/AnimationTrack.h"

#include <algorithm>

namespace rp {

AnimationTrack::AnimationTrack(TrackProperty property, std::vector<Keyframe> keys, bool smooth)
    : property_(property), keys_(std::move(keys)), smooth_(smooth) {
  for (auto& k : keys_) k.time = math::Clamp01(k.time);
  // Stable, so keys sharing a time keep their given order and make a sudden step.
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationTrack AnimationTrack::swing(const Vector3& axis, float a, float b) {
  return AnimationTrack(TrackProperty::Rotation, {{0.0f, axis * a}, {0.5f, axis * b}, {1.0f, axis * a}},
                        true);
}

AnimationTrack AnimationTrack::rotation(std::initializer_list<Keyframe> keys, bool smooth) {
  return AnimationTrack(TrackProperty::Rotation, keys, smooth);
}

AnimationTrack AnimationTrack::position(std::initializer_list<Keyframe> keys, bool smooth) {
  return AnimationTrack(TrackProperty::Position, keys, smooth);
}

AnimationTrack AnimationTrack::scale(std::initializer_list<Keyframe> keys, bool smooth) {
  return AnimationTrack(TrackProperty::Scale, keys, smooth);
}

Vector3 AnimationTrack::neutral(TrackProperty property) {
  return property == TrackProperty::Scale ? Vector3(1.0f) : Vector3(0.0f);
}

Vector3 AnimationTrack::sample(float t) const {
  if (keys_.empty()) return neutral(property_);
  if (t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  // The checks above leave t strictly between the first and last key, so both neighbours exist.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                               [](float time, const Keyframe& k) { return time < k.time; });
  auto prev = next - 1;
  const float span = next->time - prev->time;
  float u = span > 0.0f ? (t - prev->time) / span : 1.0f;
  // Smoothstep eases in and out of every key, which reads as a natural swing.
  if (smooth_) u = u * u * (3.0f - 2.0f * u);
  // For swing(20, -20) at t = 0.125, u is 0.25, eased to 0.15625, which gives 20 - 40 * 0.15625 =
  // 13.75 degrees.
  return prev->value + (next->value - prev->value) * u;
}

}  // namespace rp

#pragma once

#include <initializer_list>
#include <vector>

#include "engine/core/Math.h"

namespace rp {

// Which local value of a model part a track drives. Values are relative to the part's rest pose (the
// local values it had when the animator first saw it): an offset added to its position, Euler angles
// in degrees turned after its rotation, a factor on its scale.
enum class TrackProperty { Position, Rotation, Scale };

struct Keyframe {
  float time = 0.0f;  // normalised time of the state, 0…1
  Vector3 value{0.0f};
};

// Keyframes of one local value over a state's normalised time.
class AnimationTrack {
 public:
  AnimationTrack() = default;
  AnimationTrack(TrackProperty property, std::vector<Keyframe> keys, bool smooth = true);

  // A swing about one axis: from `a` degrees to `b` at half time and back to `a` (legs, arms).
  static AnimationTrack rotX(float a, float b) { return swing(Vector3(1, 0, 0), a, b); }
  static AnimationTrack rotY(float a, float b) { return swing(Vector3(0, 1, 0), a, b); }
  static AnimationTrack rotZ(float a, float b) { return swing(Vector3(0, 0, 1), a, b); }
  static AnimationTrack swing(const Vector3& axis, float a, float b);
  static AnimationTrack rotation(std::initializer_list<Keyframe> keys, bool smooth = true);
  static AnimationTrack position(std::initializer_list<Keyframe> keys, bool smooth = true);
  static AnimationTrack scale(std::initializer_list<Keyframe> keys, bool smooth = true);

  TrackProperty property() const { return property_; }
  const std::vector<Keyframe>& keys() const { return keys_; }
  // The value at normalised time `t` (held before the first and after the last key).
  Vector3 sample(float t) const;
  // The value when the track has no keys: no offset, no turn, unit scale.
  static Vector3 neutral(TrackProperty property);

 private:
  TrackProperty property_ = TrackProperty::Rotation;
  std::vector<Keyframe> keys_;
  bool smooth_ = true;
};

}  // namespace rp

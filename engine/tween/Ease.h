#pragma once

namespace rp {

// The shape of a tween's progress over its duration.
enum class Ease {
  Linear,
  QuadIn,
  QuadOut,
  QuadInOut,
  CubicIn,
  CubicOut,
  CubicInOut,
  SineInOut,
  CircularOut,
  BackOut,
  BounceOut,
  ElasticOut,
};

}  // namespace rp

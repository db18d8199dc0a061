#pragma once

#include <string_view>

#include "engine/core/Math.h"

namespace rp {

class Animator;

// What a state's pose function writes: values of named model parts relative to their rest pose, as a
// track would (an offset, Euler angles in degrees turned after the rest rotation, a scale factor).
// Targets are named as in tracks: "" the animator's object, "A/B" a path, "B" any descendant.
class AnimationPose {
 public:
  void move(std::string_view target, const Vector3& offset);
  void rotate(std::string_view target, const Vector3& eulerDegrees);
  void scale(std::string_view target, const Vector3& factor);

 private:
  friend class Animator;
  explicit AnimationPose(Animator& animator) : animator_(animator) {}
  Animator& animator_;
};

}  // namespace rp

/*
 * Forwards each call to the animator's pose buffer, tagged with the property it drives; nothing
 * reaches a transform until the animator applies the pose.
 */
#include "engine/animation/AnimationPose.h"

#include "engine/animation/Animator.h"

namespace rp {

void AnimationPose::move(std::string_view target, const Vector3& offset) {
  animator_.writePose(target, TrackProperty::Position, offset);
}

void AnimationPose::rotate(std::string_view target, const Vector3& eulerDegrees) {
  animator_.writePose(target, TrackProperty::Rotation, eulerDegrees);
}

void AnimationPose::scale(std::string_view target, const Vector3& factor) {
  animator_.writePose(target, TrackProperty::Scale, factor);
}

}  // namespace rp

#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace rp {

class Object;
class Transform;

// Tweens of a transform's scale, rotation and position, and of plain values. Each runs `duration`
// seconds of game time (so it freezes at time scale 0 and runs twice as fast at 2) unless its handle asks
// for unscaled time. The start value is the one the transform has now.
//
// Starting a tween of a kind (scale, position, rotation) on a transform cancels the running tween of the
// same kind on it, without its completion callback. A tween whose transform (or owner) is removed ends
// quietly, also without the callback.
class Tween {
 public:
  static TweenHandle Scale(Transform* target, const Vector3& to, float duration, Ease ease = Ease::Linear);
  // On a screen control the local position is its place among its anchors (UiRect::anchoredPosition;
  // z is ignored), since that is what lays it out.
  static TweenHandle LocalMove(Transform* target, const Vector3& to, float duration,
                               Ease ease = Ease::Linear);
  static TweenHandle Move(Transform* target, const Vector3& worldTo, float duration,
                          Ease ease = Ease::Linear);
  // Local rotation, to Euler angles in degrees or to a rotation; takes the shorter way round.
  static TweenHandle LocalRotate(Transform* target, const Vector3& eulerDegrees, float duration,
                                 Ease ease = Ease::Linear);
  static TweenHandle LocalRotate(Transform* target, const Quaternion& to, float duration,
                                 Ease ease = Ease::Linear);
  // World rotation.
  static TweenHandle Rotate(Transform* target, const Vector3& eulerDegrees, float duration,
                            Ease ease = Ease::Linear);
  static TweenHandle Rotate(Transform* target, const Quaternion& to, float duration,
                            Ease ease = Ease::Linear);
  // Calls `setter` with values from `from` to `to`. With an owner the tween ends quietly once the owner
  // is removed; without one it is cancelled when the scene unloads.
  static TweenHandle Value(float from, float to, float duration, Ease ease, std::function<void(float)> setter,
                           Object* owner = nullptr);

  // Cancels every tween of the transform (no callbacks); returns how many were running.
  static int Cancel(Transform* target);
  static bool IsTweening(Transform* target);
};

}  // namespace rp

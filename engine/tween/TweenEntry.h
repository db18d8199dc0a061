#pragma once

#include <tweeny/tweeny.h>
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiRect.h"

namespace rp {

// One running tween: what it moves, from where to where, and how far it has got.
struct TweenEntry {
  enum class Kind { Value, Position, Rotation, Scale };

  Kind kind = Kind::Value;
  bool local = true;  // position and rotation: local values or world values
  Ref<Transform> target;
  // A screen control's local move: its place among the anchors, which is what lays it out.
  Ref<UiRect> screenRect;
  Ref<Object> owner;  // a value tween ends quietly when its owner is gone
  bool hasOwner = false;

  Vector3 fromVector{0.0f};
  Vector3 toVector{0.0f};
  Quaternion fromRotation = math::Identity();
  Quaternion toRotation = math::Identity();
  float fromValue = 0.0f;
  float toValue = 0.0f;
  std::function<void(float)> setter;

  float duration = 0.0f;
  double elapsed = 0.0;
  bool unscaled = false;
  bool active = true;
  std::function<void()> onComplete;
  // Eased progress: 0 → 1 through the chosen easing (elastic curves overshoot on the way).
  tweeny::tween<float> curve;
};

}  // namespace rp

#pragma once

#include <string>

#include "engine/Engine.h"

namespace rp {

class Animator;
class WarriorAttack_1;

// Throws a held prop (a spear, a tomahawk) in an arc for show; the animation's state events call it at
// the authored moments ("ThrowSpear", "ThrowTomahawk"). The arc is a visual effect only: the damage of a
// throw is dealt by the warrior and its projectile.
class ThrowProp : public Behaviour {
 public:
  // Set before a throw (by the scene or an animation); a spear throw happens only while it is.
  bool isFire = false;
  Ref<Transform> hand;
  Ref<Transform> prop;
  Ref<Transform> targetPos;
  Ref<Animator> spearAnimator;
  // The warrior whose reach volume comes back on when the prop is recovered; the nearest one up the
  // hierarchy when not set.
  Ref<WarriorAttack_1> _warrior;
  // Units per second along x.
  float speed = 10.0f;
  // Height of the arc above the straight line, halfway.
  float arcHeight = 1.0f;

  void Start() override;
  void FixedUpdate() override;
  void OnAnimationEvent(const std::string& name) override;

  void ThrowSpear();
  void ThrowTomahawk();
  void RecoverProp();

  bool launched() const { return _launched; }
  // The height of the arc at `x`, for a throw from `start` to `target`.
  static float ArcHeightAt(float x, const Vector3& start, const Vector3& target, float arcHeight);

 private:
  Vector3 _start{0.0f};
  Ref<Transform> _propParent;
  Vector3 _propLocalPosition{0.0f};
  Quaternion _propLocalRotation = math::Identity();
  bool _launched = false;
};

}  // namespace rp

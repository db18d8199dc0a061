/*
 * Carries a prop from its holder along an arc towards a target and then puts it back. An animation
 * event detaches the prop; a spear throw also sets _launched, which lets FixedUpdate move it step
 * by step. RecoverProp ends the flight and restores the parent and local pose that Start recorded.
 */
#include "game/defenders/ThrowProp.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "game/defenders/WarriorAttack_1.h"

namespace rp {

void ThrowProp::Start() {
  if (!_warrior) _warrior = GetComponentInParent<WarriorAttack_1>();
  if (prop) {
    _propParent = prop->parent();
    _propLocalPosition = prop->localPosition();
    _propLocalRotation = prop->localRotation();
  }
}

void ThrowProp::OnAnimationEvent(const std::string& name) {
  if (name == "ThrowSpear") {
    ThrowSpear();
  } else if (name == "ThrowTomahawk") {
    ThrowTomahawk();
  }
}

void ThrowProp::ThrowSpear() {
  if (!isFire || !prop || !targetPos) return;
  _start = prop->position();
  if (hand) hand->LookAt(targetPos->position());
  prop->SetParent(nullptr, true);
  static const int throwKey = Animator::StringToHash("Throw");
  if (spearAnimator) spearAnimator->SetTrigger(throwKey);
  _launched = true;
}

void ThrowProp::ThrowTomahawk() {
  if (!prop) return;
  _start = prop->position();
  prop->SetParent(nullptr, true);
}

// Adds a parabola to the straight line, zero at both ends and arcHeight halfway. From (0, 0) to
// (10, 2) with arcHeight 1, x = 5 gives 1 + 1 = 2. A span near zero cannot be divided by, so the
// target's own height is returned.
float ThrowProp::ArcHeightAt(float x, const Vector3& start, const Vector3& target, float arcHeight) {
  const float span = target.x - start.x;
  if (std::abs(span) < 1e-4f) return target.y;
  const float line = start.y + (target.y - start.y) * (x - start.x) / span;
  return line + arcHeight * (x - start.x) * (x - target.x) / (-0.25f * span * span);
}

void ThrowProp::FixedUpdate() {
  if (!_launched || !prop || !targetPos) return;
  const Vector3 target = targetPos->position();
  const Vector3 was = prop->position();
  const float step = speed * Time::fixedDeltaTime();
  const float dx = target.x - was.x;
  // The step is cut short at the target's x so that the prop cannot pass it and swing back.
  const float x = std::abs(dx) <= step ? target.x : was.x + (dx > 0.0f ? step : -step);
  const Vector3 now(x, ArcHeightAt(x, _start, target, arcHeight), was.z);
  prop->setPosition(now);
  const Vector3 travel = now - was;
  if (glm::length(Vector2(travel.x, travel.y)) > 1e-6f) {
    const float angle = std::atan2(travel.y, travel.x) * math::kRad2Deg;
    // Points the prop's local up along its travel: flight straight to the right has angle 0 and
    // gives a turn of -90.
    prop->setRotation(math::Euler(0.0f, 0.0f, angle - 90.0f));
  }
  if (std::abs(target.x - now.x) < 1.0f) RecoverProp();
}

void ThrowProp::RecoverProp() {
  if (_warrior && _warrior->_boxCollider) _warrior->_boxCollider->setEnabled(true);
  if (prop) {
    prop->SetParent(_propParent ? _propParent.get() : (hand ? hand.get() : transform()), false);
    prop->setLocalPosition(_propLocalPosition);
    prop->setLocalRotation(_propLocalRotation);
  }
  _launched = false;
  // The next spear throw needs isFire set again.
  isFire = false;
}

}  // namespace rp

/*
 * Turns each tween request into a filled TweenEntry and hands it to the current engine's
 * TweenSystem, which does the moving. The transform calls check the target, read its present value
 * as the start, and go through start(), which sets the duration and wraps the shared entry in a
 * handle. Moves and rotations each run through one helper with a flag for local or world values. A
 * null transform logs a warning and gives an empty handle, so calls chained onto it do nothing.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/tween/TweenSystem.h"

namespace rp {

namespace {

TweenSystem& tweens() {
  return Engine::Current().system<TweenSystem>();
}

TweenHandle start(TweenEntry entry, float duration, Ease ease) {
  entry.duration = duration;
  return TweenHandle(tweens().add(std::move(entry), ease));
}

bool checkTarget(const Transform* target, const char* what) {
  if (target != nullptr) return true;
  Debug::LogWarning(std::string("Tween::") + what + ": no transform given; nothing moves");
  return false;
}

TweenHandle rotation(Transform* target, const Quaternion& to, float duration, Ease ease, bool local) {
  if (!checkTarget(target, local ? "LocalRotate" : "Rotate")) return {};
  TweenEntry e;
  e.kind = TweenEntry::Kind::Rotation;
  e.local = local;
  e.target = target;
  e.fromRotation = local ? target->localRotation() : target->rotation();
  // Normalized because the dot test below compares unit quaternions. A quaternion and its negation
  // are the same rotation: from 0 to 270 degrees about one axis the dot is cos 135°, about -0.71,
  // so the target is negated and the turn is 90 degrees the other way.
  e.toRotation = glm::normalize(to);
  // The shorter way round.
  if (glm::dot(e.fromRotation, e.toRotation) < 0.0f) e.toRotation = -e.toRotation;
  return start(std::move(e), duration, ease);
}

TweenHandle position(Transform* target, const Vector3& to, float duration, Ease ease, bool local) {
  if (!checkTarget(target, local ? "LocalMove" : "Move")) return {};
  TweenEntry e;
  e.kind = TweenEntry::Kind::Position;
  e.local = local;
  e.target = target;
  e.fromVector = local ? target->localPosition() : target->position();
  // Only a local move looks for a UiRect. The start is then read from the same anchored position
  // that TweenSystem::apply() writes, so both ends of the blend are measured alike.
  if (auto* rect = local ? target->GetComponent<UiRect>() : nullptr) {
    e.screenRect = rect;
    e.fromVector = Vector3(rect->anchoredPosition, 0.0f);
  }
  e.toVector = to;
  return start(std::move(e), duration, ease);
}

}  // namespace

TweenHandle Tween::Scale(Transform* target, const Vector3& to, float duration, Ease ease) {
  if (!checkTarget(target, "Scale")) return {};
  TweenEntry e;
  e.kind = TweenEntry::Kind::Scale;
  e.target = target;
  e.fromVector = target->localScale();
  e.toVector = to;
  return start(std::move(e), duration, ease);
}

TweenHandle Tween::LocalMove(Transform* target, const Vector3& to, float duration, Ease ease) {
  return position(target, to, duration, ease, true);
}

TweenHandle Tween::Move(Transform* target, const Vector3& worldTo, float duration, Ease ease) {
  return position(target, worldTo, duration, ease, false);
}

TweenHandle Tween::LocalRotate(Transform* target, const Vector3& eulerDegrees, float duration, Ease ease) {
  return rotation(target, math::Euler(eulerDegrees), duration, ease, true);
}

TweenHandle Tween::LocalRotate(Transform* target, const Quaternion& to, float duration, Ease ease) {
  return rotation(target, to, duration, ease, true);
}

TweenHandle Tween::Rotate(Transform* target, const Vector3& eulerDegrees, float duration, Ease ease) {
  return rotation(target, math::Euler(eulerDegrees), duration, ease, false);
}

TweenHandle Tween::Rotate(Transform* target, const Quaternion& to, float duration, Ease ease) {
  return rotation(target, to, duration, ease, false);
}

TweenHandle Tween::Value(float from, float to, float duration, Ease ease, std::function<void(float)> setter,
                         Object* owner) {
  TweenEntry e;
  e.kind = TweenEntry::Kind::Value;
  e.fromValue = from;
  e.toValue = to;
  e.setter = std::move(setter);
  e.owner = owner;
  // Kept apart from the reference itself, because an owner that has been removed and an owner
  // never given would otherwise look the same. The setter first runs in the system's update, not
  // here.
  e.hasOwner = owner != nullptr;
  return start(std::move(e), duration, ease);
}

int Tween::Cancel(Transform* target) {
  // A null transform matches no tween, so the count is 0.
  return tweens().cancel(target);
}

bool Tween::IsTweening(Transform* target) {
  return tweens().isTweening(target);
}

}  // namespace rp

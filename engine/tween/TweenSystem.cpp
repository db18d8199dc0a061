/*
 * Keeps the list of running tweens and moves them on each frame. add() gives an entry its easing
 * curve, stops a rival and shares the entry between the list and the caller; onAfterUpdate() turns
 * elapsed time into eased progress, and apply() writes the blended value to the transform, the
 * screen rectangle or the setter. Stopping a tween only clears its active flag and callback, so
 * the list keeps its length when a callback cancels something, and stopped entries are erased
 * together at the end of the update.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace rp {

namespace {

// Steps of tweeny's integer timeline that one tween spans; the progress we seek is quantised to this.
constexpr std::uint16_t kCurveSteps = 50000;

template <class Easing>
tweeny::tween<float> makeCurve(Easing easing) {
  return tweeny::from(0.0f).to(1.0f).during(kCurveSteps).via(easing);
}

tweeny::tween<float> curveFor(Ease ease) {
  using E = tweeny::easing;
  switch (ease) {
    case Ease::Linear:
      return makeCurve(E::linear);
    case Ease::QuadIn:
      return makeCurve(E::quadraticIn);
    case Ease::QuadOut:
      return makeCurve(E::quadraticOut);
    case Ease::QuadInOut:
      return makeCurve(E::quadraticInOut);
    case Ease::CubicIn:
      return makeCurve(E::cubicIn);
    case Ease::CubicOut:
      return makeCurve(E::cubicOut);
    case Ease::CubicInOut:
      return makeCurve(E::cubicInOut);
    case Ease::SineInOut:
      return makeCurve(E::sinusoidalInOut);
    case Ease::CircularOut:
      return makeCurve(E::circularOut);
    case Ease::BackOut:
      return makeCurve(E::backOut);
    case Ease::BounceOut:
      return makeCurve(E::bounceOut);
    case Ease::ElasticOut:
      return makeCurve(E::elasticOut);
  }
  return makeCurve(E::linear);
}

}  // namespace

std::shared_ptr<TweenEntry> TweenSystem::add(TweenEntry entry, Ease ease) {
  entry.curve = curveFor(ease);
  // Value tweens have no transform to compare, so several can run side by side. The local flag is
  // not compared: a world move replaces a local move of the same transform.
  if (entry.kind != TweenEntry::Kind::Value) {
    for (auto& other : entries_) {
      if (other->active && other->kind == entry.kind && other->target.sameTarget(entry.target)) {
        other->active = false;
        other->onComplete = nullptr;
      }
    }
  }
  auto shared = std::make_shared<TweenEntry>(std::move(entry));
  entries_.push_back(shared);
  return shared;
}

int TweenSystem::cancel(const Transform* target) {
  int count = 0;
  for (auto& e : entries_) {
    if (e->active && target != nullptr && e->target.get() == target) {
      e->active = false;
      e->onComplete = nullptr;
      ++count;
    }
  }
  return count;
}

bool TweenSystem::isTweening(const Transform* target) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) {
    return e->active && target != nullptr && e->target.get() == target;
  });
}

std::size_t TweenSystem::activeCount() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->active; }));
}

// Returns false when the owner or transform is gone, which tells the caller to end the tween.
// Eased progress is not clamped: from 10 to 20 at 1.1 gives 21, which lets back and elastic curves
// overshoot.
bool TweenSystem::apply(TweenEntry& e, float eased) {
  if (e.kind == TweenEntry::Kind::Value) {
    if (e.hasOwner && !e.owner) return false;
    if (e.setter) e.setter(e.fromValue + (e.toValue - e.fromValue) * eased);
    return true;
  }
  Transform* t = e.target.get();
  if (t == nullptr) return false;
  switch (e.kind) {
    case TweenEntry::Kind::Scale:
      t->setLocalScale(e.fromVector + (e.toVector - e.fromVector) * eased);
      break;
    case TweenEntry::Kind::Position: {
      const Vector3 p = e.fromVector + (e.toVector - e.fromVector) * eased;
      if (e.screenRect) {
        e.screenRect->anchoredPosition = Vector2(p.x, p.y);
      } else if (e.local) {
        t->setLocalPosition(p);
      } else {
        t->setPosition(p);
      }
      break;
    }
    case TweenEntry::Kind::Rotation: {
      // Slerp extrapolates smoothly past 1, which is what an elastic ease asks for.
      const Quaternion q = glm::normalize(glm::slerp(e.fromRotation, e.toRotation, eased));
      if (e.local) {
        t->setLocalRotation(q);
      } else {
        t->setRotation(q);
      }
      break;
    }
    case TweenEntry::Kind::Value:
      break;
  }
  return true;
}

void TweenSystem::onAfterUpdate(float dt) {
  const float unscaledDt = engine_.clock().unscaledDeltaTime;
  // Index loop over the tweens that existed at the start: callbacks may start new ones.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // A copy of the pointer, not a reference: a callback that starts a tween can grow the vector
    // and move its storage.
    std::shared_ptr<TweenEntry> e = entries_[i];
    if (!e->active) continue;
    const float step = e->unscaled ? unscaledDt : dt;
    // The small margin ends a tween whose summed steps fall just short of its duration through
    // rounding. A duration of zero or less finishes at its first update, even when time is frozen
    // and the step is 0.
    const bool finishing = e->duration <= 0.0f || e->elapsed + step >= e->duration - 1e-6;
    // Frozen time leaves the tween untouched, so nothing is written to the target while it waits.
    if (step <= 0.0f && !finishing) continue;
    e->elapsed += step;
    const float progress = finishing ? 1.0f : static_cast<float>(e->elapsed / e->duration);
    // The last step uses exactly 1 instead of asking the curve, so the tween lands on its end
    // value whatever the easing or the rounding of the timeline.
    const float eased = finishing ? 1.0f : e->curve.seek(progress);
    if (!apply(*e, eased)) {
      // The target is gone: end without a word.
      e->active = false;
      e->onComplete = nullptr;
      continue;
    }
    if (finishing) {
      e->active = false;
      // The tween is already inactive and its callback moved out before the call, so the callback
      // sees a finished handle and may start a follow-up tween on the same transform.
      auto done = std::move(e->onComplete);
      e->onComplete = nullptr;
      if (done) done();
    }
  }
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->active; }),
                 entries_.end());
}

void TweenSystem::onSceneUnloaded() {
  // A value tween with no owner cannot tell whether what its setter writes to still exists.
  for (auto& e : entries_) {
    // Transform tweens and owned values are left alone here, since apply() notices by itself when
    // their target or owner is gone.
    if (e->kind == TweenEntry::Kind::Value && !e->hasOwner) {
      e->active = false;
      e->onComplete = nullptr;
    }
  }
}

}  // namespace rp

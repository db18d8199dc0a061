/*
 * Runs a state machine over a shared, read-only controller and writes the resulting pose to the
 * model's transforms. A step takes at most one parameter-driven transition, moves time on while
 * firing events and following end transitions, then builds a target pose from rest, tracks and the
 * pose function, and blends it with the pose held when the state was entered. Start-up is lazy:
 * the first parameter change, state request or advance sets up the values and part list. Parts and
 * the three pose buffers share one index, so they must grow and be cleared together. Event
 * receivers may change anything, so the serial number is checked after each delivery.
 */
#include "engine/animation/Animator.h"

#include <algorithm>

#include "engine/animation/AnimationPose.h"
#include "engine/animation/AnimatorSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"

namespace rp {

namespace {

constexpr float kTimeSlack = 1e-5f;  // seconds; keeps float sums of frame times from missing a moment
// Bounds the passes of advanceTime. A looping state of 0.001 s given a 0.05 s step makes 16
// passes, and the other 0.034 s is dropped.
constexpr int kMaxStateChangesPerFrame = 16;

// Joins target and property into one map key, so the position and the rotation of the same part
// get separate entries.
std::string partKey(std::string_view target, TrackProperty property) {
  std::string key(target);
  key.push_back('\x1f');
  key.push_back(static_cast<char>('0' + static_cast<int>(property)));
  return key;
}

// Direct children are tried before any subtree. After that the search goes depth first, so a deep
// match in an early branch wins over a shallower one in a later branch.
Transform* findDescendant(Transform* root, std::string_view name) {
  for (Transform* child : root->children()) {
    if (child->gameObject()->name() == name) return child;
  }
  for (Transform* child : root->children()) {
    if (Transform* found = findDescendant(child, name)) return found;
  }
  return nullptr;
}

// A path is walked one step at a time from the root, and a step that finds nothing ends the walk
// with null. A bare name may match at any depth.
Transform* findPart(Transform* root, std::string_view target) {
  if (target.empty()) return root;
  if (target.find('/') == std::string_view::npos) return findDescendant(root, target);
  Transform* at = root;
  std::size_t start = 0;
  while (at != nullptr && start <= target.size()) {
    const std::size_t slash = target.find('/', start);
    const std::string_view step =
        target.substr(start, slash == std::string_view::npos ? slash : slash - start);
    at = at->Find(step);
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return at;
}

}  // namespace

// Only the settings and the controller are copied. Parts point into the other model and the system
// slot belongs to the other animator, so both keep their defaults here.
Animator::Animator(const Animator& other)
    : Behaviour(other), updateMode(other.updateMode), speed(other.speed), controller_(other.controller_) {}

// Clearing initialized_ makes the next use start over in the new controller's entry state. The
// part list and buffers go together because their indices belong to the old bindings, and the new
// serial stops an event delivery that is under way.
void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  initialized_ = false;
  parts_.clear();
  partByKey_.clear();
  output_.clear();
  from_.clear();
  target_.clear();
  hasOutput_ = false;
  blendLength_ = 0.0f;
  ++serial_;
}

void Animator::OnEnable() {
  Engine::Current().system<AnimatorSystem>().add(this);
}

void Animator::OnDisable() {
  // The system is looked up without insisting on it, so disabling still works when there is none.
  if (auto* system = Engine::Current().findSystem<AnimatorSystem>()) system->remove(this);
}

// Repeats are filtered by key through the controller. Without a controller there is no such
// record, so a flag lets this animator warn once, whatever the key.
void Animator::warnOnce(const std::string& key, const std::string& message) const {
  bool first = false;
  if (controller_) {
    first = controller_->firstWarning(key);
  } else {
    first = !warnedNoController_;
    warnedNoController_ = true;
  }
  if (first) {
    const std::string where = gameObject() != nullptr ? gameObject()->name() : std::string("?");
    Debug::LogWarning("Animator on '" + where + "': " + message);
  }
}

bool Animator::ready() const {
  return controller_ && !controller_->states().empty();
}

bool Animator::ensureStarted() {
  if (!ready()) return false;
  if (initialized_) return true;
  // Values follow the order of the controller's parameters and parts the order of its bindings, so
  // parameter and binding indices can be used directly on values_ and parts_.
  initialized_ = true;
  values_.clear();
  for (const auto& p : controller_->parameters()) values_.push_back(p.defaultValue ? 1 : 0);
  parts_.clear();
  partByKey_.clear();
  for (const auto& b : controller_->bindings()) partIndex(b.target, b.property);
  state_ = controller_->entryState();
  time_ = 0.0f;
  nextEvent_ = 0;
  ++serial_;
  return true;
}

// --- parameters --------------------------------------------------------------------------------------

int Animator::parameter(int hash, std::string_view name, AnimatorController::ParameterType type) const {
  if (!controller_) {
    return -1;
  }
  // Unknown names and type mismatches both give -1, which callers take as nothing to change.
  const int index = controller_->parameterIndex(hash);
  std::string label(name);
  if (label.empty()) label.append("#").append(std::to_string(hash));
  if (index < 0) {
    warnOnce("param:" + label, "no parameter '" + label + "'");
    return -1;
  }
  if (controller_->parameters()[index].type != type) {
    warnOnce("type:" + label, "parameter '" + label + "' is not a " +
                                  (type == AnimatorController::ParameterType::Bool ? "flag" : "trigger"));
    return -1;
  }
  return index;
}

// Starting first keeps a trigger set before the first advance. It then stays set until a
// transition uses it or it is reset, even if the current state does not listen for it.
void Animator::SetTrigger(std::string_view name) {
  if (!ensureStarted()) return warnOnce("", "no controller; parameters do nothing");
  const int i = parameter(StringToHash(name), name, AnimatorController::ParameterType::Trigger);
  if (i >= 0) values_[i] = 1;
}

void Animator::SetTrigger(int hash) {
  if (!ensureStarted()) return warnOnce("", "no controller; parameters do nothing");
  const int i = parameter(hash, {}, AnimatorController::ParameterType::Trigger);
  if (i >= 0) values_[i] = 1;
}

void Animator::ResetTrigger(std::string_view name) {
  if (!ensureStarted()) return;
  const int i = parameter(StringToHash(name), name, AnimatorController::ParameterType::Trigger);
  if (i >= 0) values_[i] = 0;
}

void Animator::ResetTrigger(int hash) {
  if (!ensureStarted()) return;
  const int i = parameter(hash, {}, AnimatorController::ParameterType::Trigger);
  if (i >= 0) values_[i] = 0;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (!ensureStarted()) return warnOnce("", "no controller; parameters do nothing");
  const int i = parameter(StringToHash(name), name, AnimatorController::ParameterType::Bool);
  if (i >= 0) values_[i] = value ? 1 : 0;
}

void Animator::SetBool(int hash, bool value) {
  if (!ensureStarted()) return warnOnce("", "no controller; parameters do nothing");
  const int i = parameter(hash, {}, AnimatorController::ParameterType::Bool);
  if (i >= 0) values_[i] = value ? 1 : 0;
}

bool Animator::GetBool(std::string_view name) const {
  return GetBool(StringToHash(name));
}

bool Animator::GetBool(int hash) const {
  if (!ready()) return false;
  const int i = controller_->parameterIndex(hash);
  if (i < 0 || controller_->parameters()[i].type != AnimatorController::ParameterType::Bool) return false;
  // Reading must not start the animator, so before the start the answer is the declared default.
  if (!initialized_) return controller_->parameters()[i].defaultValue;
  return values_[i] != 0;
}

// --- states ------------------------------------------------------------------------------------------

void Animator::Play(std::string_view state, float normalizedTime) {
  if (!ensureStarted()) return warnOnce("", "no controller; nothing to play");
  const int index = controller_->stateIndex(state);
  if (index < 0) return warnOnce("state:" + std::string(state), "no state '" + std::string(state) + "'");
  // Must come before the time is set, since entering a state rewinds its time and events.
  enter(index, 0.0f);
  const auto& s = controller_->states()[index];
  const float t = math::Clamp01(normalizedTime);
  time_ = t * s.duration;
  // Events before the starting point belong to a play that did not happen.
  while (nextEvent_ < s.events.size() && s.events[nextEvent_].time < t) ++nextEvent_;
}

void Animator::CrossFade(std::string_view state, float blendSeconds) {
  if (!ensureStarted()) return warnOnce("", "no controller; nothing to play");
  const int index = controller_->stateIndex(state);
  if (index < 0) return warnOnce("state:" + std::string(state), "no state '" + std::string(state) + "'");
  enter(index, std::max(0.0f, blendSeconds));
}

const std::string& Animator::currentStateName() const {
  static const std::string kNone;
  if (!ready()) return kNone;
  // Before the start, this is the state the animator will begin in.
  const int s = initialized_ ? state_ : controller_->entryState();
  return controller_->states()[s].name;
}

bool Animator::IsInState(std::string_view state) const {
  return ready() && currentStateName() == state;
}

float Animator::normalizedTime() const {
  if (!ready() || !initialized_) return 0.0f;
  const auto& s = controller_->states()[state_];
  // The division is sound because the builder never stores a duration of zero or less.
  return math::Clamp01(time_ / s.duration);
}

// Entering the current state again restarts it. The blend starts from the last written pose, so
// interrupting a blend halfway continues from where the parts are. Before any pose has been
// written there is nothing to fade from, and the state starts at full weight.
void Animator::enter(int state, float blendSeconds) {
  state_ = state;
  time_ = 0.0f;
  nextEvent_ = 0;
  ++serial_;
  blendTime_ = 0.0f;
  blendLength_ = hasOutput_ ? blendSeconds : 0.0f;
  if (blendLength_ > 0.0f) from_ = output_;
}

void Animator::evaluateTransitions() {
  using C = AnimatorController::Condition;
  auto met = [&](const AnimatorController::Transition& t) {
    // End transitions are left to advanceTime, which knows when the state runs out.
    if (t.condition == C::End || t.parameter < 0) return false;
    const bool set = values_[t.parameter] != 0;
    return t.condition == C::BoolFalse ? !set : set;
  };
  // Takes the first transition in the list whose condition holds, so declaration order is
  // priority.
  auto take = [&](const std::vector<AnimatorController::Transition>& list) {
    for (const auto& t : list) {
      if (!met(t)) continue;
      // A flag holding from any state would restart its state every frame.
      if (t.from == AnimatorController::kAnyState && t.to == state_ && t.condition != C::Trigger) continue;
      // A trigger is used up only by the transition taken; others that are set wait for a later
      // frame.
      if (t.condition == C::Trigger) values_[t.parameter] = 0;
      enter(t.to, t.blend);
      return true;
    }
    return false;
  };
  // Transitions from any state come first, and the state's own are tried only if none of those was
  // taken.
  if (!take(controller_->anyStateTransitions())) take(controller_->transitionsFrom(state_));
}

// Fires the events that time_ has reached, in order. With a duration of 2 s, an event at 0.25 is
// due at 0.5 s. Returns false when a receiver changed the animator, and the caller must then stop
// using the state it was working on.
bool Animator::fireEvents(const AnimatorController::State& state) {
  const std::uint64_t serial = serial_;
  while (nextEvent_ < state.events.size() &&
         state.events[nextEvent_].time * state.duration <= time_ + kTimeSlack) {
    const std::string name = state.events[nextEvent_].name;
    // Moved on before the delivery, so a receiver that calls back into the animator does not get
    // the same event again.
    ++nextEvent_;
    if (GameObject* object = gameObject()) {
      World::SendToBehaviours(*object, [&](Behaviour& b) { b.OnAnimationEvent(name); });
    }
    // A receiver may change the state, switch the animator off or remove it.
    if (serial != serial_ || destroyed() || !isActiveAndEnabled() || !initialized_) return false;
  }
  return true;
}

// Spends the step across as many states or cycles as it covers, carrying the remainder over. At
// 0.9 s of a 1 s state with speed 2, the end is 0.05 s away, so a 0.1 s step leaves 0.05 s for the
// next state.
void Animator::advanceTime(float seconds) {
  float remaining = seconds;
  for (int guard = 0; guard < kMaxStateChangesPerFrame && remaining > 0.0f; ++guard) {
    // A receiver may replace the controller; this reference keeps the state and its transitions
    // alive until the pass is over.
    const std::shared_ptr<const AnimatorController> keep = controller_;
    const auto& s = controller_->states()[state_];
    // A state at speed zero never ends, and dividing by its speed would fail.
    if (s.speed <= 0.0f) return;
    const float left = (s.duration - time_) / s.speed;  // seconds until the end at this speed
    const bool reachesEnd = remaining >= left - kTimeSlack;
    if (reachesEnd) {
      // Set to the exact end so that events at 1.0 are due before the state is left.
      time_ = s.duration;
      remaining -= std::max(0.0f, left);
    } else {
      time_ += remaining * s.speed;
      remaining = 0.0f;
    }
    if (!fireEvents(s)) return;
    if (!reachesEnd) return;
    // Only the first end transition counts, and it takes precedence over looping.
    const auto& exits = controller_->transitionsFrom(state_);
    auto end = std::find_if(exits.begin(), exits.end(), [](const AnimatorController::Transition& t) {
      return t.condition == AnimatorController::Condition::End;
    });
    if (end != exits.end()) {
      enter(end->to, end->blend);
    } else if (s.loop) {
      time_ = 0.0f;
      // Rewinding the events lets them fire again in the next cycle.
      nextEvent_ = 0;
    } else {
      return;  // holds its last pose
    }
  }
}

void Animator::advance(float seconds) {
  if (!ensureStarted()) return;
  const float dt = seconds * std::max(0.0f, speed);
  // Written this way round so that a NaN step is refused too. While time stands still transitions
  // are not evaluated, so triggers stay set.
  if (!(dt > 0.0f)) return;
  // Runs before time moves, so a trigger set earlier in the frame already shows in this frame's
  // pose.
  evaluateTransitions();
  advanceTime(dt);
  // Event receivers may have removed the animator or swapped its controller, leaving no valid
  // state to pose.
  if (destroyed() || !initialized_) return;
  applyPose(dt);
}

// --- poses -------------------------------------------------------------------------------------------

int Animator::partIndex(std::string_view target, TrackProperty property) {
  // Finds the part for this target and property, or adds it unresolved.
  const std::string key = partKey(target, property);
  auto found = partByKey_.find(key);
  if (found != partByKey_.end()) return found->second;
  Part part;
  part.target = std::string(target);
  part.property = property;
  parts_.push_back(std::move(part));
  const int index = static_cast<int>(parts_.size()) - 1;
  partByKey_.emplace(key, index);
  // Each buffer gets a slot for the new part to keep the shared index valid.
  output_.emplace_back();
  from_.emplace_back();
  target_.emplace_back();
  return index;
}

// The rest pose is read once, on first use and before this entry has written to the transform.
// Reading it later would take an animated value for the rest.
void Animator::ensureResolved(int i) {
  Part& part = parts_[i];
  if (part.resolved) return;
  resolve(part);
  // A part found late starts from its rest pose in every buffer.
  const PoseValue r = rest(part);
  output_[i] = r;
  from_[i] = r;
  target_[i] = r;
}

void Animator::resolve(Part& part) {
  // Set before the search, so a part that is missing is not looked for again every frame.
  part.resolved = true;
  Transform* root = transform();
  Transform* found = root != nullptr ? findPart(root, part.target) : nullptr;
  if (found == nullptr) {
    if (root != nullptr) warnOnce("part:" + part.target, "no model part '" + part.target + "'");
    return;
  }
  part.transform = found;
  // One vector serves both position and scale, since a part drives a single property.
  part.restVector = part.property == TrackProperty::Scale ? found->localScale() : found->localPosition();
  part.restRotation = found->localRotation();
}

Animator::PoseValue Animator::rest(const Part& part) const {
  return {part.restVector, part.restRotation};
}

// Values build on the rest pose, not on the last frame, so nothing accumulates: rest height 1 with
// an offset of 0.5 gives 1.5 every frame. The turn is multiplied on the right and so acts about
// the part's rested axes.
Animator::PoseValue Animator::compose(const Part& part, const PoseValue& restValue, const Vector3& value) {
  PoseValue out = restValue;
  switch (part.property) {
    case TrackProperty::Position:
      out.vector = restValue.vector + value;
      break;
    case TrackProperty::Rotation:
      out.rotation = restValue.rotation * math::Euler(value);
      break;
    case TrackProperty::Scale:
      out.vector = restValue.vector * value;
      break;
  }
  return out;
}

// Replaces the target rather than adding to it, so a pose function overrides a track on the same
// part and property. It may also add a part while the pose is being built.
void Animator::writePose(std::string_view target, TrackProperty property, const Vector3& value) {
  const int i = partIndex(target, property);
  ensureResolved(i);
  target_[i] = compose(parts_[i], rest(parts_[i]), value);
}

void Animator::applyPose(float seconds) {
  const auto& s = controller_->states()[state_];
  if (parts_.empty() && !s.pose) return;
  for (std::size_t i = 0; i < parts_.size(); ++i) {
    ensureResolved(static_cast<int>(i));
    // Parts that the current state does not drive go back to rest instead of keeping the previous
    // state's pose.
    target_[i] = rest(parts_[i]);
  }
  const float t = normalizedTime();
  for (const auto& tr : s.tracks)
    target_[tr.binding] = compose(parts_[tr.binding], rest(parts_[tr.binding]), tr.track.sample(t));
  if (s.pose) {
    // Keeps the pose function alive should it replace the animator's controller while it runs.
    const std::shared_ptr<const AnimatorController> keep = controller_;
    AnimationPose pose(*this);
    s.pose(*this, t, pose);
  }
  float w = 1.0f;
  // The frame that enters a state already counts towards its blend: with a 0.2 s blend and 0.05 s
  // steps, the first weight is 0.25.
  if (isInTransition()) {
    blendTime_ += seconds;
    w = math::Clamp01(blendTime_ / blendLength_);
  }
  // The size is read again here because the pose function may have added parts.
  for (std::size_t i = 0; i < parts_.size(); ++i) {
    PoseValue v = target_[i];
    if (w < 1.0f) {
      v.vector = glm::mix(from_[i].vector, v.vector, w);
      v.rotation = glm::normalize(glm::slerp(from_[i].rotation, v.rotation, w));
    }
    // Stored even for a part without a transform, as enter() copies the whole buffer as the start
    // of the next blend.
    output_[i] = v;
    Transform* part = parts_[i].transform.get();
    if (part == nullptr) continue;
    switch (parts_[i].property) {
      case TrackProperty::Position:
        part->setLocalPosition(v.vector);
        break;
      case TrackProperty::Rotation:
        part->setLocalRotation(v.rotation);
        break;
      case TrackProperty::Scale:
        part->setLocalScale(v.vector);
        break;
    }
  }
  hasOutput_ = true;
}

}  // namespace rp

/*
 * Builds controllers through chained calls and looks up their states and parameters by name hash.
 * State settings go to the state declared last, and transitions leave from it or, after
 * anyState(), from any state. Parameters are declared on first use. Transitions wait in a pending
 * list until build(), which turns target names into indices, so a state may lead to one declared
 * after it. Mistakes are logged and then ignored or corrected rather than stopping the build.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>

#include "engine/log/Debug.h"

namespace rp {

int AnimatorController::Hash(std::string_view name) {
  // FNV-1a: stable across runs, so a hash computed once at start names the same parameter later.
  std::uint32_t h = 2166136261u;
  for (char c : name) {
    // The cast keeps bytes above 127 from being sign-extended, so the hash does not depend on
    // whether char is signed.
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

// Gives -1 for an unknown hash, as parameterIndex does; callers must check before indexing.
int AnimatorController::stateIndex(int hash) const {
  auto found = stateByHash_.find(hash);
  return found == stateByHash_.end() ? -1 : found->second;
}

int AnimatorController::parameterIndex(int hash) const {
  auto found = parameterByHash_.find(hash);
  return found == parameterByHash_.end() ? -1 : found->second;
}

// --- builder -----------------------------------------------------------------------------------------

AnimatorController::State* AnimatorController::Builder::current() {
  if (made_->states_.empty()) {
    Debug::LogWarning("AnimatorController: a state setting comes before any state; ignored");
    return nullptr;
  }
  return &made_->states_.back();
}

int AnimatorController::Builder::declareParameter(const std::string& name, ParameterType type,
                                                  bool defaultValue) {
  // The first declaration fixes the type. A later use with another type is logged and still gets
  // the existing index.
  const int hash = Hash(name);
  if (int index = made_->parameterIndex(hash); index >= 0) {
    if (made_->parameters_[index].type != type)
      Debug::LogWarning("AnimatorController: parameter '" + name + "' is used both as a trigger and a flag");
    return index;
  }
  made_->parameters_.push_back({name, hash, type, defaultValue});
  const int index = static_cast<int>(made_->parameters_.size()) - 1;
  made_->parameterByHash_[hash] = index;
  return index;
}

int AnimatorController::Builder::bindingFor(const std::string& target, TrackProperty property) {
  auto& bindings = made_->bindings_;
  // One binding serves every state that drives the same property of a target: two states turning
  // "Arm" share one, while moving "Arm" needs a second. Tracks store this index, and the
  // animator's parts follow the same order.
  for (std::size_t i = 0; i < bindings.size(); ++i) {
    if (bindings[i].target == target && bindings[i].property == property) return static_cast<int>(i);
  }
  bindings.push_back({target, property});
  return static_cast<int>(bindings.size()) - 1;
}

AnimatorController::Builder& AnimatorController::Builder::trigger(std::string name) {
  declareParameter(name, ParameterType::Trigger, false);
  return *this;
}

AnimatorController::Builder& AnimatorController::Builder::boolean(std::string name, bool defaultValue) {
  const int index = declareParameter(name, ParameterType::Bool, defaultValue);
  // Set again because whenBool may have declared the flag earlier with a default of false.
  made_->parameters_[index].defaultValue = defaultValue;
  return *this;
}

AnimatorController::Builder& AnimatorController::Builder::state(std::string name, float durationSeconds,
                                                                bool loop) {
  // Ends an anyState() section, so the transitions that follow leave from this state.
  fromAny_ = false;
  const int hash = Hash(name);
  if (made_->stateIndex(hash) >= 0) {
    Debug::LogWarning("AnimatorController: state '" + name +
                      "' is declared twice; the second replaces nothing");
  }
  // Also catches NaN. The animator divides by the duration, so it must be above zero.
  if (!(durationSeconds > 0.0f)) {
    Debug::LogWarning("AnimatorController: state '" + name + "' has no length; it lasts a moment");
    durationSeconds = 1e-3f;
  }
  State s;
  s.name = std::move(name);
  s.hash = hash;
  s.duration = durationSeconds;
  s.loop = loop;
  made_->states_.push_back(std::move(s));
  // Kept in step with states_, since a state's index also selects its list of transitions.
  made_->transitions_.emplace_back();
  // With a repeated name the first state keeps the lookup, while the settings that follow still go
  // to the new one.
  if (!made_->stateByHash_.count(hash))
    made_->stateByHash_[hash] = static_cast<int>(made_->states_.size()) - 1;
  return *this;
}

AnimatorController::Builder& AnimatorController::Builder::speed(float multiplier) {
  // Zero is allowed and freezes the state where it is; a negative speed becomes zero.
  if (State* s = current()) s->speed = std::max(0.0f, multiplier);
  return *this;
}

AnimatorController::Builder& AnimatorController::Builder::track(std::string target, AnimationTrack track) {
  if (State* s = current()) {
    // Bound before the track is moved away. If two tracks of a state share a binding, the later
    // one wins, because the animator writes them in order.
    const int binding = bindingFor(target, track.property());
    s->tracks.push_back({binding, std::move(track)});
  }
  return *this;
}

AnimatorController::Builder& AnimatorController::Builder::pose(PoseFunction fn) {
  if (State* s = current()) s->pose = std::move(fn);
  return *this;
}

AnimatorController::Builder& AnimatorController::Builder::event(float normalizedTime, std::string name) {
  State* s = current();
  if (s == nullptr) return *this;
  if (normalizedTime < 0.0f || normalizedTime > 1.0f) {
    Debug::LogWarning("AnimatorController: event '" + name + "' of state '" + s->name +
                      "' lies outside the state; moved to its nearer end");
    normalizedTime = math::Clamp01(normalizedTime);
  }
  s->events.push_back({normalizedTime, std::move(name)});
  // The animator walks the events with an index that only moves forward, so they must be in time
  // order. Events at the same time fire in the order they were added.
  std::stable_sort(s->events.begin(), s->events.end(),
                   [](const Event& a, const Event& b) { return a.time < b.time; });
  return *this;
}

// Holds until the next state() call and affects transitions only; tracks, events and speed still
// go to the last state.
AnimatorController::Builder& AnimatorController::Builder::anyState() {
  fromAny_ = true;
  return *this;
}

AnimatorController::Builder& AnimatorController::Builder::onTrigger(std::string trigger, std::string target,
                                                                    float blend) {
  if (!fromAny_ && made_->states_.empty()) {
    Debug::LogWarning("AnimatorController: a transition comes before any state; ignored");
    return *this;
  }
  const int from = fromAny_ ? kAnyState : static_cast<int>(made_->states_.size()) - 1;
  // Declared here so that the name resolves in build() even if trigger() was never called for it.
  declareParameter(trigger, ParameterType::Trigger, false);
  pending_.push_back({from, std::move(target), Condition::Trigger, std::move(trigger), blend});
  return *this;
}

AnimatorController::Builder& AnimatorController::Builder::whenBool(std::string parameter, bool value,
                                                                   std::string target, float blend) {
  if (!fromAny_ && made_->states_.empty()) {
    Debug::LogWarning("AnimatorController: a transition comes before any state; ignored");
    return *this;
  }
  const int from = fromAny_ ? kAnyState : static_cast<int>(made_->states_.size()) - 1;
  // The default of false applies only to a new flag; one already declared keeps its own.
  declareParameter(parameter, ParameterType::Bool, false);
  pending_.push_back({from, std::move(target), value ? Condition::BoolTrue : Condition::BoolFalse,
                      std::move(parameter), blend});
  return *this;
}

AnimatorController::Builder& AnimatorController::Builder::atEnd(std::string target, float blend) {
  // Only a particular state has an end to reach, so this is refused in an anyState() section.
  if (fromAny_ || made_->states_.empty()) {
    Debug::LogWarning("AnimatorController: an end transition needs a state to leave from; ignored");
    return *this;
  }
  const int from = static_cast<int>(made_->states_.size()) - 1;
  pending_.push_back({from, std::move(target), Condition::End, {}, blend});
  return *this;
}

AnimatorController::Builder& AnimatorController::Builder::entry(std::string state) {
  entryName_ = std::move(state);
  return *this;
}

std::shared_ptr<const AnimatorController> AnimatorController::Builder::build() {
  auto& c = *made_;
  if (c.states_.empty())
    Debug::LogWarning("AnimatorController: a controller without states animates nothing");
  // Pending order is kept within each list, and the animator takes the first match, so the
  // transition declared first has priority.
  for (auto& p : pending_) {
    const int to = c.stateIndex(Hash(p.to));
    if (to < 0) {
      Debug::LogWarning("AnimatorController: a transition leads to unknown state '" + p.to + "'; ignored");
      continue;
    }
    Transition t;
    t.from = p.from;
    t.to = to;
    t.condition = p.condition;
    // End transitions name no parameter and get -1, which the animator's per-frame check skips.
    t.parameter = p.parameter.empty() ? -1 : c.parameterIndex(Hash(p.parameter));
    t.blend = std::max(0.0f, p.blend);
    if (p.from == kAnyState) {
      c.anyTransitions_.push_back(t);
    } else {
      c.transitions_[p.from].push_back(t);
    }
  }
  if (!entryName_.empty()) {
    const int entry = c.stateIndex(Hash(entryName_));
    if (entry < 0) {
      Debug::LogWarning("AnimatorController: entry state '" + entryName_ +
                        "' is unknown; the first state is used");
    } else {
      c.entry_ = entry;
    }
  }
  // The finished controller is handed over and a new one put in its place, so later calls on the
  // builder cannot alter it. The pending transitions are dropped because their state indices
  // belong to the finished controller.
  std::shared_ptr<const AnimatorController> done = std::move(made_);
  made_ = std::make_shared<AnimatorController>();
  pending_.clear();
  return done;
}

}  // namespace rp

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/animation/AnimationTrack.h"

namespace rp {

class Animator;
class AnimationPose;

// The definition of an animated model's behaviour: parameters, states with their lengths, poses and
// events, and the transitions between states. One controller is shared by every animator that uses it
// (copies of a template share it too); the per-model state lives in the Animator.
//
//   auto controller = AnimatorController::Builder()
//       .state("idle", 1.0f, true).track("Body", AnimationTrack::rotZ(-2, 2))
//           .whenBool("run0", true, "run")
//       .state("run", 0.6f, true).track("LegL", AnimationTrack::rotX(-30, 30))
//           .track("LegR", AnimationTrack::rotX(30, -30)).whenBool("run0", false, "idle")
//       .state("attack", 0.5f).track("ArmR", AnimationTrack::rotX(0, -90)).event(0.4f, "Hit")
//           .atEnd("idle")
//       .anyState().onTrigger("attack0", "attack")
//       .build();
class AnimatorController {
 public:
  enum class ParameterType { Trigger, Bool };
  enum class Condition { Trigger, BoolTrue, BoolFalse, End };
  // The state a transition leaves from when it may leave from any state.
  static constexpr int kAnyState = -1;
  // Seconds over which the pose of the old state fades into the new one.
  static constexpr float kDefaultBlend = 0.1f;

  // Writes the pose of a state at a normalised time; gets the animator so that it can read its object.
  using PoseFunction = std::function<void(Animator&, float normalizedTime, AnimationPose&)>;

  struct Parameter {
    std::string name;
    int hash = 0;
    ParameterType type = ParameterType::Trigger;
    bool defaultValue = false;
  };
  struct Event {
    float time = 0.0f;  // normalised
    std::string name;
  };
  struct Binding {
    std::string target;  // "" is the animator's own object; "A/B" a path of children; "B" any descendant
    TrackProperty property = TrackProperty::Rotation;
  };
  struct StateTrack {
    int binding = 0;
    AnimationTrack track;
  };
  struct State {
    std::string name;
    int hash = 0;
    float duration = 1.0f;  // seconds at speed 1
    bool loop = false;
    float speed = 1.0f;
    std::vector<Event> events;  // sorted by time
    std::vector<StateTrack> tracks;
    PoseFunction pose;
  };
  struct Transition {
    int from = kAnyState;
    int to = 0;
    Condition condition = Condition::End;
    int parameter = -1;
    float blend = kDefaultBlend;
  };

  class Builder;

  static int Hash(std::string_view name);

  const std::vector<State>& states() const { return states_; }
  const std::vector<Parameter>& parameters() const { return parameters_; }
  const std::vector<Binding>& bindings() const { return bindings_; }
  const std::vector<Transition>& anyStateTransitions() const { return anyTransitions_; }
  const std::vector<Transition>& transitionsFrom(int state) const { return transitions_.at(state); }
  int entryState() const { return entry_; }
  int stateIndex(int hash) const;
  int stateIndex(std::string_view name) const { return stateIndex(Hash(name)); }
  int parameterIndex(int hash) const;
  // True the first time a given message key is seen, so that a wrong name is reported once.
  bool firstWarning(const std::string& key) const { return warned_.insert(key).second; }

 private:
  std::vector<State> states_;
  std::vector<Parameter> parameters_;
  std::vector<Binding> bindings_;
  std::vector<Transition> anyTransitions_;
  std::vector<std::vector<Transition>> transitions_;
  std::unordered_map<int, int> stateByHash_;
  std::unordered_map<int, int> parameterByHash_;
  int entry_ = 0;
  mutable std::unordered_set<std::string> warned_;
};

// Builds a controller in code. State settings (track, pose, event, speed) apply to the state declared
// last; transitions leave from the state declared last, or from any state after anyState().
class AnimatorController::Builder {
 public:
  Builder& trigger(std::string name);
  Builder& boolean(std::string name, bool defaultValue = false);
  Builder& state(std::string name, float durationSeconds, bool loop = false);
  Builder& speed(float multiplier);
  Builder& track(std::string target, AnimationTrack track);
  Builder& pose(PoseFunction fn);
  Builder& event(float normalizedTime, std::string name);
  Builder& anyState();
  Builder& onTrigger(std::string trigger, std::string target, float blend = kDefaultBlend);
  Builder& whenBool(std::string parameter, bool value, std::string target, float blend = kDefaultBlend);
  // Leaves when the state reaches its end (the end of each cycle for a looping state).
  Builder& atEnd(std::string target, float blend = kDefaultBlend);
  // The state the animator starts in; the first state declared unless set.
  Builder& entry(std::string state);
  std::shared_ptr<const AnimatorController> build();

 private:
  struct PendingTransition {
    int from = kAnyState;
    std::string to;
    Condition condition = Condition::End;
    std::string parameter;
    float blend = kDefaultBlend;
  };
  State* current();
  int declareParameter(const std::string& name, ParameterType type, bool defaultValue);
  int bindingFor(const std::string& target, TrackProperty property);

  std::shared_ptr<AnimatorController> made_ = std::make_shared<AnimatorController>();
  std::vector<PendingTransition> pending_;
  std::string entryName_;
  bool fromAny_ = false;
};

}  // namespace rp

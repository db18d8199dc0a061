#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace rp {

class AnimationPose;

// Plays an AnimatorController on a model: parameters (triggers, flags), the current state and its time,
// the events of each state, and the pose of the model's parts. It advances once a frame after Update on
// game time (frozen at time scale 0, twice as fast at 2), or on unscaled time for windows that animate
// while the game is frozen. A disabled animator keeps its state and parameters and does not advance.
//
// State events reach every behaviour of the animator's object through OnAnimationEvent(name), once per
// play of the state (once per cycle of a looping state) when its time passes the event's moment.
class Animator : public Behaviour {
 public:
  enum class UpdateMode { Normal, UnscaledTime };

  UpdateMode updateMode = UpdateMode::Normal;
  float speed = 1.0f;

  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> controller)
      : controller_(std::move(controller)) {}
  // A copy shares the controller and starts afresh in its entry state.
  Animator(const Animator& other);

  void setController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

  static int StringToHash(std::string_view name) { return AnimatorController::Hash(name); }

  void SetTrigger(std::string_view name);
  void SetTrigger(int hash);
  void ResetTrigger(std::string_view name);
  void ResetTrigger(int hash);
  void SetBool(std::string_view name, bool value);
  void SetBool(int hash, bool value);
  bool GetBool(std::string_view name) const;
  bool GetBool(int hash) const;

  // Jumps to a state at once (no blend), at a normalised time of it.
  void Play(std::string_view state, float normalizedTime = 0.0f);
  // Goes to a state, fading the pose over `blendSeconds`.
  void CrossFade(std::string_view state, float blendSeconds);

  // Empty without a controller.
  const std::string& currentStateName() const;
  bool IsInState(std::string_view state) const;
  // Time within the current state (or cycle of a looping state), 0…1.
  float normalizedTime() const;
  // The pose is still fading from the previous state.
  bool isInTransition() const { return blendLength_ > 0.0f && blendTime_ < blendLength_; }

  // Moves the animator on by `seconds` of its clock (the system calls this once a frame).
  void advance(float seconds);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AnimationPose;
  friend class AnimatorSystem;
  std::size_t systemSlot_ = 0;
  bool inSystem_ = false;
  struct Part {
    std::string target;
    TrackProperty property = TrackProperty::Rotation;
    Ref<Transform> transform;
    Vector3 restVector{0.0f};
    Quaternion restRotation = math::Identity();
    bool resolved = false;
  };
  struct PoseValue {
    Vector3 vector{0.0f};
    Quaternion rotation = math::Identity();
  };

  bool ready() const;
  bool ensureStarted();
  int parameter(int hash, std::string_view name, AnimatorController::ParameterType type) const;
  void enter(int state, float blendSeconds);
  void evaluateTransitions();
  void advanceTime(float seconds);
  bool fireEvents(const AnimatorController::State& state);
  void applyPose(float seconds);
  int partIndex(std::string_view target, TrackProperty property);
  void resolve(Part& part);
  void ensureResolved(int index);
  PoseValue rest(const Part& part) const;
  static PoseValue compose(const Part& part, const PoseValue& rest, const Vector3& value);
  void writePose(std::string_view target, TrackProperty property, const Vector3& value);
  void warnOnce(const std::string& key, const std::string& message) const;

  std::shared_ptr<const AnimatorController> controller_;
  bool initialized_ = false;
  std::vector<std::uint8_t> values_;
  int state_ = -1;
  float time_ = 0.0f;  // seconds into the current state (cycle), at the state's own speed
  std::size_t nextEvent_ = 0;
  std::uint64_t serial_ = 0;  // counts state changes, so a callback's change is noticed

  std::vector<Part> parts_;
  std::unordered_map<std::string, int> partByKey_;
  std::vector<PoseValue> output_;  // last written pose
  std::vector<PoseValue> from_;    // pose when the last transition started
  std::vector<PoseValue> target_;  // pose being built this frame
  bool hasOutput_ = false;
  float blendTime_ = 0.0f;
  float blendLength_ = 0.0f;
  mutable bool warnedNoController_ = false;
};

}  // namespace rp

#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace rp {

class Collider;
struct Collision;

// A component the engine calls: at creation, every frame, every physics step, on contacts and taps.
// The frame and physics-step hooks and routines run only while the behaviour is enabled and its object
// active. Messages (contacts, presses, animation events, particle hits, app pause/focus/quit) reach a
// behaviour on an active object even while it is disabled, so that it can enable itself in response.
class Behaviour : public Component {
 public:
  Behaviour() = default;
  Behaviour(const Behaviour& other);
  ~Behaviour() override = default;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled and on an object that is active in the hierarchy (OnEnable has run).
  bool isActiveAndEnabled() const { return enabledState_; }

  // Runs the routine now until its first wait; it then resumes after Update on the frames it asks for.
  // Routines stop when the object is deactivated or destroyed.
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();
  // Calls `action` after `delaySeconds` of game time, as a routine of this behaviour.
  RoutineId Invoke(std::function<void()> action, float delaySeconds);

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnParticleCollision(GameObject& /*other*/) {}

  // An event authored at a moment of an animation state (a throw's release), sent to every behaviour
  // of the animated object by name.
  virtual void OnAnimationEvent(const std::string& /*name*/) {}

  // Pointer pressed on, dragged from or released after a press on this object's collider.
  virtual void OnMouseDown() {}
  virtual void OnMouseDrag() {}
  virtual void OnMouseUp() {}

  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

  // The frame calls a class overrides: the world calls each behaviour only for those.
  enum FrameHook : std::uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4, kEveryFrameHook = 7 };
  template <class T>
  static constexpr std::uint8_t FrameHooksOf();

 private:
  friend class World;
  friend class GameObject;
  friend class RoutineScheduler;
  // Its place in the world's lists: every behaviour, then one list per frame call.
  std::array<std::size_t, 4> worldSlots_{};
  std::uint8_t frameHooks_ = kEveryFrameHook;
  int routines_ = 0;  // running routines it owns
  bool enabled_ = true;
  bool awake_ = false;
  bool started_ = false;
  bool enabledState_ = false;
};

// A hook counts as overridden unless T plainly inherits Behaviour's own (an override that cannot be
// named from here, a private one, counts as overridden).
template <class T>
constexpr std::uint8_t Behaviour::FrameHooksOf() {
  std::uint8_t hooks = 0;
  if constexpr (!requires { &T::FixedUpdate; }) {
    hooks |= kFixedUpdate;
  } else if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>) {
    hooks |= kFixedUpdate;
  }
  if constexpr (!requires { &T::Update; }) {
    hooks |= kUpdate;
  } else if constexpr (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) {
    hooks |= kUpdate;
  }
  if constexpr (!requires { &T::LateUpdate; }) {
    hooks |= kLateUpdate;
  } else if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>) {
    hooks |= kLateUpdate;
  }
  return hooks;
}

}  // namespace rp

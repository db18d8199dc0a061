#pragma once

#include <cstdint>
#include <functional>
#include <string>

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

 private:
  friend class World;
  bool enabled_ = true;
  bool awake_ = false;
  bool started_ = false;
  bool enabledState_ = false;
};

}  // namespace rp

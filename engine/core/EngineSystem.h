#pragma once

namespace rp {

// A facility of the engine (physics, navigation, rendering …) that takes part in the frame loop.
// Systems are created on first use and live as long as the engine.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // Lower runs earlier within each phase.
  virtual int order() const { return 0; }
  virtual void onFrameStart() {}               // input
  virtual void onFixedStep(float /*dt*/) {}    // after every FixedUpdate of the step
  virtual void onAfterUpdate(float /*dt*/) {}  // after Update and the routines, before LateUpdate
  virtual void onRender() {}
  virtual void onEndOfFrame() {}
  virtual void onSceneUnloaded() {}
  virtual void onSceneLoaded() {}
};

}  // namespace rp

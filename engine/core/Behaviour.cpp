/*
 * Hands a behaviour's enabling and its routines to the world and scheduler of the current engine,
 * so these calls need a running engine.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"

namespace rp {

// The world slots, routine count and lifecycle flags keep their defaults, so a copy starts its own
// life instead of appearing already awake.
Behaviour::Behaviour(const Behaviour& other)
    : Component(other), frameHooks_(other.frameHooks_), enabled_(other.enabled_) {}

void Behaviour::setEnabled(bool enabled) {
  Engine::Current().world().setEnabled(*this, enabled);
}

RoutineId Behaviour::StartCoroutine(Routine routine) {
  if (gameObject() == nullptr || !gameObject()->activeInHierarchy() || destroyed()) {
    Debug::LogWarning("a routine cannot start on '" + (gameObject() ? gameObject()->name() : name()) +
                      "': the object is inactive");
    return 0;
  }
  return Engine::Current().routines().start(*this, std::move(routine));
}

void Behaviour::StopCoroutine(RoutineId id) {
  if (id != 0) Engine::Current().routines().stop(id);
}

void Behaviour::StopAllCoroutines() {
  Engine::Current().routines().stopAll(*this);
}

namespace {
// The action is taken by value because it must live in the suspended routine after Invoke has
// returned.
Routine InvokeLater(std::function<void()> action, float delaySeconds) {
  co_await WaitForSeconds(delaySeconds);
  action();
}
}  // namespace

RoutineId Behaviour::Invoke(std::function<void()> action, float delaySeconds) {
  return StartCoroutine(InvokeLater(std::move(action), delaySeconds));
}

}  // namespace rp

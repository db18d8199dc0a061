/*
 * Reads the running engine's clock for the behaviours. During a fixed step, time and deltaTime
 * give the fixed-step values, so the same movement code works in either kind of update.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace rp {

namespace {
Clock& clock() {
  return Engine::Current().clock();
}
}  // namespace

float Time::time() {
  const Clock& c = clock();
  return static_cast<float>(c.inFixedStep ? c.fixedTime : c.time);
}

float Time::deltaTime() {
  const Clock& c = clock();
  return c.inFixedStep ? Clock::kFixedDeltaTime : c.deltaTime;
}

float Time::unscaledDeltaTime() {
  return clock().unscaledDeltaTime;
}
float Time::realtimeSinceStartup() {
  return static_cast<float>(clock().realtimeSinceStartup);
}
float Time::fixedDeltaTime() {
  return Clock::kFixedDeltaTime;
}
float Time::timeScale() {
  return clock().timeScale;
}
// A negative scale is stored as 0: -0.5 freezes game time.
void Time::setTimeScale(float scale) {
  clock().timeScale = std::max(0.0f, scale);
}
std::uint64_t Time::frameCount() {
  return clock().frameCount;
}

}  // namespace rp

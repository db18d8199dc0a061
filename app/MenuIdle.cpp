/*
 * Any one sign of activity rules out idling; otherwise the quiet time decides, and exactly 1.5
 * seconds suffices.
 */
#include "app/MenuIdle.h"

namespace rp {

bool MenuIdle::ShouldIdle(const State& state) {
  if (state.levelRunning || state.sceneLoading || state.pointerHeld) return false;
  if (state.tweening || state.windowMoving || state.animating) return false;
  return state.secondsSinceInput >= kQuietSeconds;
}

}  // namespace rp

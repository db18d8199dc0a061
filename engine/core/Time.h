#pragma once

#include <cstdint>

namespace rp {

// Game time of the running engine, as the behaviours read it.
class Time {
 public:
  // Seconds of game time since the engine started (the last fixed step's time inside FixedUpdate).
  static float time();
  // Frame time times the time scale (the fixed step inside FixedUpdate).
  static float deltaTime();
  static float unscaledDeltaTime();
  static float realtimeSinceStartup();
  static float fixedDeltaTime();
  static float timeScale();
  // 0 freezes game time (no fixed steps, no game-time waits); 2 runs it twice as fast.
  static void setTimeScale(float scale);
  static std::uint64_t frameCount();
};

}  // namespace rp

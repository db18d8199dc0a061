#pragma once

#include <cstdint>

namespace rp {

// The engine's time state. Game time advances by the clamped frame time times the time scale; fixed
// steps of 0.02 s of game time catch up with it, so none run while the scale is 0.
struct Clock {
  static constexpr float kFixedDeltaTime = 0.02f;
  static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

  double time = 0.0;                  // game time at the start of this frame
  double unscaledTime = 0.0;          // sum of the clamped frame times
  double realtimeSinceStartup = 0.0;  // sum of the real frame times
  double fixedTime = 0.0;             // game time of the last fixed step
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  // This frame's real time as given to the engine (never negative), before clamping.
  float realDeltaTime = 0.0f;
  float timeScale = 1.0f;
  std::uint64_t frameCount = 0;
  bool inFixedStep = false;
};

}  // namespace rp

#pragma once

#include <chrono>

namespace rp {

// Holds the frame rate to a target when the swap does not wait for the display (vsync off, refused,
// or no display at all). While swaps do wait, it stays out of the way.
class FramePacer {
 public:
  explicit FramePacer(int framesPerSecond = 60);

  // Call right after each swap; sleeps out the rest of the frame when the swap did not.
  void afterSwap(bool vsyncRequested);
  bool pacing() const { return pacing_; }
  // A new target rate, from the next frame on.
  void setFramesPerSecond(int framesPerSecond);
  int framesPerSecond() const;

 private:
  using Clock = std::chrono::steady_clock;
  std::chrono::nanoseconds period_;
  Clock::time_point last_;
  Clock::time_point next_;
  int fastSwaps_ = 0;
  int frames_ = 0;
  bool pacing_ = false;
};

}  // namespace rp

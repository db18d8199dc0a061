#include "engine/platform/FramePacer.h"

#include <algorithm>
#include <thread>

namespace rp {

FramePacer::FramePacer(int framesPerSecond)
    : period_(std::chrono::nanoseconds(1'000'000'000 / std::max(1, framesPerSecond))),
      last_(Clock::now()),
      next_(last_ + period_) {}

void FramePacer::setFramesPerSecond(int framesPerSecond) {
  const auto period = std::chrono::nanoseconds(1'000'000'000 / std::max(1, framesPerSecond));
  if (period == period_) return;
  period_ = period;
  // Swaps that waited for the display at the old rate may be fast at the new one: look again.
  fastSwaps_ = 0;
  next_ = Clock::now() + period_;
}

int FramePacer::framesPerSecond() const {
  return static_cast<int>(1'000'000'000 / period_.count());
}

void FramePacer::afterSwap(bool vsyncRequested) {
  const Clock::time_point now = Clock::now();
  const auto frame = now - last_;
  last_ = now;
  ++frames_;
  if (!vsyncRequested) {
    pacing_ = true;
  } else if (!pacing_ && frames_ > 1) {
    // Frames well under the target for half a second: the swap is not waiting (or the display is
    // faster than the game needs), so pace by the clock.
    fastSwaps_ = frame < period_ * 4 / 5 ? fastSwaps_ + 1 : 0;
    if (fastSwaps_ >= 30) pacing_ = true;
  }
  if (!pacing_) return;
  if (next_ > now) {
    std::this_thread::sleep_until(next_);
    next_ += period_;
  } else {
    // Running late: start counting again from now instead of rushing to catch up.
    next_ = now + period_;
  }
  last_ = Clock::now();
}

}  // namespace rp

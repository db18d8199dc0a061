/*
 * Sums measured seconds per part and turns the sums into one line of averages per frame.
 */
#include "engine/core/FrameProfile.h"

#include <fmt/format.h>

namespace rp {

void FrameProfile::add(Part part, double seconds) {
  seconds_[static_cast<std::size_t>(part)] += seconds;
}

void FrameProfile::countFrame() {
  if (enabled) ++frames_;
}

void FrameProfile::reset() {
  seconds_ = {};
  frames_ = 0;
}

std::string FrameProfile::summary() const {
  if (frames_ == 0) return "no frames measured";
  const double total = seconds_[0] + seconds_[1] + seconds_[2];
  const auto share = [&](Part part) {
    const double s = seconds(part);
    // With 0.6 s in a part, 1.2 s in total and 300 frames this gives 2.00 ms (50 %); a total of
    // zero gives 0 % instead of a division by zero.
    return fmt::format("{:.2f} ms ({:.0f} %)", 1000.0 * s / frames_, total > 0.0 ? 100.0 * s / total : 0.0);
  };
  return fmt::format("{} frames, {:.2f} ms of work a frame: behaviours {}, engine systems {}, drawing {}",
                     frames_, 1000.0 * total / frames_, share(Part::Behaviours), share(Part::Systems),
                     share(Part::Drawing));
}

}  // namespace rp

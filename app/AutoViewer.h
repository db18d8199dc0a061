#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "engine/core/Math.h"

namespace rp {

class Engine;

// The part of the autoplayer that takes what the game gives away: it watches the videos a player
// would (the double reward after a win, the offline earnings, a chest it has opened) to their end and
// collects, and taps the gold and gems a boss drops. The AutoPlayer asks it once per frame, before it
// does anything else, while no drag of the catapult is going on.
class AutoViewer {
 public:
  explicit AutoViewer(Engine& engine) : engine_(engine) {}

  // True when it tapped something or a video is playing: the autoplayer then does nothing this frame.
  bool beforeFrame();

  int videosWatched() const { return videosWatched_; }
  int pickupsTapped() const { return pickupsTapped_; }

 private:
  bool watchVideo();
  bool takeOffer();
  bool openChest();
  bool tapPickup();
  bool tapButton(const std::string& name);
  bool tapWorld(const Vector3& point);

  Engine& engine_;
  int videosWatched_ = 0;
  int pickupsTapped_ = 0;
  // What has been tapped once already, by instance id: a tap that missed is not tried again and again.
  std::set<std::uint64_t> tried_;
};

}  // namespace rp

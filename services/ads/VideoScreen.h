#pragma once

#include <functional>
#include <string>

namespace rp {

// The full-screen player the simulated networks show their videos on. The screen that implements it
// registers with the ads system while it exists.
class VideoScreen {
 public:
  virtual ~VideoScreen() = default;
  // Plays a video of `seconds` for the network; `closed` is told whether it was watched to the end.
  // False when a video is already up.
  virtual bool Play(const std::string& network, float seconds,
                    std::function<void(bool completed)> closed) = 0;
  virtual bool playing() const = 0;
};

}  // namespace rp

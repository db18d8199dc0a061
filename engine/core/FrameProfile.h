#pragma once

#include <array>
#include <chrono>
#include <string>

namespace rp {

// Where the real time of frames goes, for a developer's timing breakdown: the behaviours (the game's own
// code: every Start, FixedUpdate, Update and LateUpdate, and the routines), the engine's systems
// (physics with its contact calls, navigation, animation, particles, tweens, audio, input, removals and
// scene loads) and drawing (the scene and the screen layer, and the buffer swap the window adds). Off
// unless switched on; it reads the wall clock and never feeds it back into the run.
class FrameProfile {
 public:
  enum class Part { Behaviours, Systems, Drawing };
  static constexpr std::size_t kParts = 3;

  bool enabled = false;

  // Runs `work` and, when enabled, counts its time to `part`.
  template <class F>
  void measure(Part part, F&& work) {
    if (!enabled) {
      work();
      return;
    }
    const auto start = std::chrono::steady_clock::now();
    work();
    add(part, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  void add(Part part, double seconds);
  void countFrame();
  void reset();

  // "300 frames, 41.2 ms of work a frame: behaviours 2.1 ms (5 %), engine systems 3.0 ms (7 %), drawing
  // 36.1 ms (88 %)"; "no frames measured" before the first.
  std::string summary() const;

 private:
  double seconds(Part part) const { return seconds_[static_cast<std::size_t>(part)]; }

  std::array<double, kParts> seconds_{};
  int frames_ = 0;
};

}  // namespace rp

#pragma once

#include "app/AutoSwiper.h"
#include "engine/core/Math.h"

namespace rp {

class Engine;

// The autoplayer's part in the first level's tutorial: it follows the hand, tapping the control the
// current step is about, and at the last step fires the catapult the hint points at (onto the empty
// field: nothing comes before the tutorial ends). A step whose control cannot be pressed for a while
// (a price the balance does not reach) is skipped, as a player would skip it. Every tap goes through the
// input layer.
class AutoTutor {
 public:
  // Frames to let a step settle (the hand move, a window open) before acting on it.
  static constexpr int kSettleFrames = 20;
  // Frames a step may last before the tutorial is skipped.
  static constexpr int kPatienceFrames = 300;

  explicit AutoTutor(Engine& engine) : engine_(engine) {}

  // One frame's worth of work; true while the tutorial runs (the caller then leaves the screen alone).
  bool step();
  // Steps the tutorial was skipped at (none when it was followed to its end).
  int skips() const { return skips_; }

 private:
  bool tapStepControl();
  bool skip();
  bool shoot();
  bool drag();
  void tapAt(Vector2 screen);

  Engine& engine_;
  int waitFrames_ = 0;
  int step_ = -1;
  int stepFrames_ = 0;
  int skips_ = 0;
  enum class Drag { None, Pressed, Moved };
  Drag drag_ = Drag::None;
  Vector2 dragTo_{0.0f};
  AutoSwiper swiper_;
};

}  // namespace rp

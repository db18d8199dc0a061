#pragma once

namespace rp {

// Whether the window's loop may drop to a few frames a second: a menu with nothing moving on it and
// nobody touching it draws the same picture every frame, and drawing it at full rate only drains the
// battery. Any input wakes it at once (the loop waits on the event queue, not on the clock alone).
class MenuIdle {
 public:
  // What moves in the scene this frame.
  struct State {
    bool levelRunning = false;     // a level is being played (paused or not)
    bool sceneLoading = false;     // a scene is being loaded or swapped in
    bool tweening = false;         // any tween is running
    bool windowMoving = false;     // a window is opening or closing
    bool animating = false;        // an animator blends into another state (idle loops do not count)
    bool pointerHeld = false;      // a finger or the mouse button is down
    double secondsSinceInput = 0;  // real time since the last event from the player
  };

  // The menu is left alone this long before it idles, so that a tap's own response is drawn smoothly.
  static constexpr double kQuietSeconds = 1.5;
  static constexpr int kIdleFramesPerSecond = 4;

  static bool ShouldIdle(const State& state);
};

}  // namespace rp

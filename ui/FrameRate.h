#pragma once

#include <string>
#include <vector>

namespace rp {

// The frame-rate setting: 30 saves battery, 60 is the default, and a display faster than that can be
// used at its own rate. The window's main loop holds to the saved rate.
class FrameRate {
 public:
  static constexpr int kDefault = 60;

  // The rate of the display the game runs on (0 when unknown); set once the window is open.
  static void SetDisplayRate(int hz);
  static int DisplayRate();
  // 30, 60 and the display's rate where it is higher, in that order.
  static std::vector<int> Choices();
  // The saved rate; a saved value that is not one of the choices reads as 60 with a warning.
  static int Saved();
  static void Save(int framesPerSecond);
  // The choice after the saved one, round to the first.
  static int Next();
  // "60 FPS".
  static std::string Label(int framesPerSecond);
};

}  // namespace rp

#pragma once

namespace rp {

// Which of the two catapults a level builds, as the player chose it in the settings: the marker that is
// dragged to aim, or the swipe catapult with its preview. A new player gets the drag catapult.
class CanonChoice {
 public:
  enum class Control { Drag = 0, Swipe = 1 };

  // The saved choice; anything but a known value reads as Drag (with a warning).
  static Control Saved();
  static void Save(Control control);
  // "Drag to aim" or "Swipe".
  static const char* Label(Control control);
};

}  // namespace rp

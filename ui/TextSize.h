#pragma once

#include <array>
#include <string>

namespace rp {

class Engine;

// The player's text size: 100, 125 or 150 per cent of every text's own size. Texts grow only as far as
// they still fit their boxes (the screen UI sees to that), so no layout breaks. Saved; applied when a
// scene is built and at once when changed.
class TextSize {
 public:
  static constexpr int kDefault = 100;
  static constexpr std::array<int, 3> kChoices{100, 125, 150};

  // The saved size; anything but one of the choices reads as 100.
  static int Saved();
  // Saves the size and applies it to the screens.
  static void Save(int percent);
  static int Next();
  // Applies the saved size to the engine's screens; a damaged saved value gets a log line.
  static void Apply(Engine& engine);
  // "125%".
  static std::string Label(int percent);
};

}  // namespace rp

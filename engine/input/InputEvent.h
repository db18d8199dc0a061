#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/input/Key.h"

namespace rp {

// One event as the input layer queues it, whether it came from SDL or was injected; a recorded session
// keeps these to play them back.
struct InputEvent {
  enum class Kind {
    Key,
    Text,
    PointerDown,
    PointerMove,
    PointerUp,
    MouseMove,
    MouseButton,
    Resize,
    Focus,
    Minimize,
    Quit
  };
  // The mouse's source id; fingers use any other.
  static constexpr std::int64_t kMouse = -1;

  Kind kind = Kind::Key;
  Key key = Key::None;
  // Key and button presses, focus gained, minimised; on PointerUp: canceled.
  bool down = false;
  bool repeat = false;
  std::int64_t source = kMouse;
  int button = 0;
  Vector2 position{0.0f};
  int width = 0;
  int height = 0;
  std::string text;
};

}  // namespace rp

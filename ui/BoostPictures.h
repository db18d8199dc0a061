#pragma once

#include <memory>

#include "engine/render/Display.h"

namespace rp {

// The pictures of the boosts, drawn in code like the game's icons and kept for the whole run: the
// rampage's crossed swords over a blaze, and the double speed's two arrows.
class BoostPictures {
 public:
  static constexpr int kSize = 128;

  static std::shared_ptr<const ImageRGBA> Rampage(int size = kSize);
  static std::shared_ptr<const ImageRGBA> Speed(int size = kSize);
};

}  // namespace rp

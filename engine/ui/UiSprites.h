#pragma once

#include <memory>

#include "engine/render/Display.h"

namespace rp {

// White shapes with smooth edges, drawn in code, for images to tint: rounded panels and buttons, coin
// and gem icons, round handles.
class UiSprites {
 public:
  static std::shared_ptr<const ImageRGBA> Circle(int diameter);
  // A sliced picture that draws a width × height rectangle with corners of `radius`: only the corners
  // and a strip between them are painted, whatever the size.
  static std::shared_ptr<const ImageRGBA> RoundedRect(int width, int height, int radius);
  static std::shared_ptr<const ImageRGBA> Diamond(int width, int height);
};

}  // namespace rp

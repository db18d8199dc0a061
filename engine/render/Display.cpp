/*
 * Hands out image ids from an atomic counter and fits the view to the surface.
 */
#include "engine/render/Display.h"

#include <algorithm>
#include <atomic>

namespace rp {

std::uint64_t ImageRGBA::NextId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

void Display::setSize(int width, int height) {
  surfaceWidth_ = std::max(1, width);
  surfaceHeight_ = std::max(1, height);
  width_ = surfaceWidth_;
  height_ = surfaceHeight_;
  viewOffset_ = {0.0f, 0.0f};
  if (!letterboxed()) return;
  // A 1080x1920 surface gets a view 607 high, offset by 656.
  height_ = std::max(1, surfaceWidth_ * 9 / 16);
  viewOffset_.y = static_cast<float>((surfaceHeight_ - height_) / 2);
}

}  // namespace rp

#include "engine/render/Display.h"

#include <algorithm>
#include <atomic>

namespace rp {

std::uint64_t ImageRGBA::NextId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

void Display::setSize(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
}

}  // namespace rp

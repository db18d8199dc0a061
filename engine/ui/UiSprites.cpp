#include "engine/ui/UiSprites.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/Math.h"
#include "engine/log/Debug.h"

namespace rp {

namespace {

constexpr int kMaxSide = 2048;

// Fills a white picture whose alpha is the coverage of the shape with signed distance `sdf` (pixels,
// negative inside), which smooths the edge over one pixel.
template <class Sdf>
std::shared_ptr<ImageRGBA> Draw(int width, int height, Sdf sdf) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
    Debug::LogWarning("UiSprites: a " + std::to_string(width) + "x" + std::to_string(height) +
                      " sprite is out of range; drawing 1x1");
    width = height = 1;
  }
  auto image = std::make_shared<ImageRGBA>();
  image->width = width;
  image->height = height;
  image->pixels.resize(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float d = sdf(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      const float coverage = math::Clamp01(0.5f - d);
      std::uint8_t* p = &image->pixels[(static_cast<std::size_t>(y) * width + x) * 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<std::uint8_t>(std::lround(coverage * 255.0f));
    }
  }
  return image;
}

}  // namespace

std::shared_ptr<const ImageRGBA> UiSprites::Circle(int diameter) {
  const float r = static_cast<float>(diameter) * 0.5f;
  return Draw(diameter, diameter, [r](float x, float y) { return std::hypot(x - r, y - r) - r; });
}

std::shared_ptr<const ImageRGBA> UiSprites::RoundedRect(int width, int height, int radius) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
    return Draw(width, height, [](float, float) { return -1.0f; });  // says why, and draws 1x1
  }
  const int r = std::clamp(radius, 0, std::min(width, height) / 2);
  // One picture per radius, whatever the size: panels drawn one after another share their draws.
  static std::map<int, std::shared_ptr<const ImageRGBA>> byRadius;
  if (auto found = byRadius.find(r); found != byRadius.end()) return found->second;
  // Corners of r pixels with a straight stretch of two pixels beside each: the pieces meet where every
  // picture row and column is plain edge or plain inside, so the seams do not show.
  const int side = 2 * r + 4;
  const float half = static_cast<float>(side) * 0.5f;
  const float inner = half - static_cast<float>(r);
  auto image = Draw(side, side, [=](float x, float y) {
    const float qx = std::abs(x - half) - inner;
    const float qy = std::abs(y - half) - inner;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - static_cast<float>(r);
  });
  image->border = {r + 1, r + 1, r + 1, r + 1};
  byRadius.emplace(r, image);
  return image;
}

std::shared_ptr<const ImageRGBA> UiSprites::Diamond(int width, int height) {
  const float hw = static_cast<float>(width) * 0.5f;
  const float hh = static_cast<float>(height) * 0.5f;
  return Draw(width, height, [=](float x, float y) {
    // Distance to the rhombus edge, close enough for a one-pixel soft edge.
    const float n = std::abs(x - hw) / hw + std::abs(y - hh) / hh - 1.0f;
    return n * (hw * hh) / std::hypot(hw, hh);
  });
}

}  // namespace rp

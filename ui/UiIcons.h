#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Display.h"

namespace rp {

// Paints a square picture from shapes given as signed distance functions over the unit square
// (x right, y down, 0…1; negative inside). Each shape is laid over what is already there with a
// one-pixel soft edge.
class IconCanvas {
 public:
  using Sdf = std::function<float(Vector2)>;
  using Shade = std::function<Color(Vector2)>;

  explicit IconCanvas(int size);

  // A picture of `size` that `draw` paints the first time it is drawn (or its pixels are read): a
  // picture in a window nobody opens, or in a run that draws nothing, is never painted.
  static std::shared_ptr<const ImageRGBA> Deferred(int size, std::function<void(IconCanvas&)> draw);

  void paint(const Sdf& shape, Color color);
  // The colour may change across the shape (a highlight, a gradient).
  void paint(const Sdf& shape, const Shade& shade);
  // The shape grown by `width` in the outline colour, for glyphs that sit on any background.
  void outline(const Sdf& shape, float width, Color color);
  std::shared_ptr<const ImageRGBA> finish();
  void finishInto(std::vector<std::uint8_t>& pixels) const;

  int size() const { return size_; }

 private:
  int size_;
  std::vector<float> rgba_;  // straight alpha, 0…1
};

// Signed distances of the shapes the icons are made of (unit-square space).
namespace sdf {
float Circle(Vector2 p, Vector2 center, float radius);
float Box(Vector2 p, Vector2 center, Vector2 half, float corner = 0.0f);
float Segment(Vector2 p, Vector2 a, Vector2 b, float halfWidth);
float Polygon(Vector2 p, const std::vector<Vector2>& points);
float Ring(Vector2 p, Vector2 center, float radius, float halfWidth);
// A band along a circle from angle a0 to a1 (degrees, 0 = right, counter-clockwise on screen).
float Arc(Vector2 p, Vector2 center, float radius, float a0, float a1, float halfWidth);
inline float Union(float a, float b) {
  return std::min(a, b);
}
inline float Cut(float a, float b) {
  return std::max(a, -b);
}
inline float Intersect(float a, float b) {
  return std::max(a, b);
}
}  // namespace sdf

// The game's icons, drawn in code when first drawn and kept for the whole run (one picture per icon and
// size). The
// glyph icons (pause, home …) are white for tinting; the coin, gem and pictures carry their colours.
class UiIcons {
 public:
  static constexpr int kSize = 128;

  static std::shared_ptr<const ImageRGBA> Coin(int size = kSize);
  static std::shared_ptr<const ImageRGBA> CoinPile(int size = kSize);
  static std::shared_ptr<const ImageRGBA> Gem(int size = kSize);
  static std::shared_ptr<const ImageRGBA> Star(int size = kSize);
  static std::shared_ptr<const ImageRGBA> Clock(int size = kSize);
  static std::shared_ptr<const ImageRGBA> Castle(int size = kSize);
  static std::shared_ptr<const ImageRGBA> Hand(int size = kSize);
  static std::shared_ptr<const ImageRGBA> Avatar(int variant, int size = kSize);
  static std::shared_ptr<const ImageRGBA> BloodDrop(int size = kSize);

  static std::shared_ptr<const ImageRGBA> Pause(int size = kSize);
  static std::shared_ptr<const ImageRGBA> Play(int size = kSize);
  static std::shared_ptr<const ImageRGBA> Sound(bool on, int size = kSize);
  static std::shared_ptr<const ImageRGBA> Music(bool on, int size = kSize);
  static std::shared_ptr<const ImageRGBA> Vibration(bool on, int size = kSize);
  static std::shared_ptr<const ImageRGBA> Home(int size = kSize);
  static std::shared_ptr<const ImageRGBA> Retry(int size = kSize);
  static std::shared_ptr<const ImageRGBA> Close(int size = kSize);
  static std::shared_ptr<const ImageRGBA> Plus(int size = kSize);
  static std::shared_ptr<const ImageRGBA> Share(int size = kSize);
  static std::shared_ptr<const ImageRGBA> Video(int size = kSize);
  static std::shared_ptr<const ImageRGBA> Notice(int size = kSize);
  static std::shared_ptr<const ImageRGBA> Mail(int size = kSize);
  static std::shared_ptr<const ImageRGBA> Skip(int size = kSize);
  static std::shared_ptr<const ImageRGBA> ArrowLeft(int size = kSize);
  static std::shared_ptr<const ImageRGBA> ArrowRight(int size = kSize);

  // The four defender lines of the upgrade offers: sword, spear, bow, catapult.
  static std::shared_ptr<const ImageRGBA> Sword(int size = kSize);
  static std::shared_ptr<const ImageRGBA> Spear(int size = kSize);
  static std::shared_ptr<const ImageRGBA> Bow(int size = kSize);
  static std::shared_ptr<const ImageRGBA> Catapult(int size = kSize);
  // The healing tower: a green cross on a white shield.
  static std::shared_ptr<const ImageRGBA> Heal(int size = kSize);

 private:
  static std::shared_ptr<const ImageRGBA> Cached(const std::string& name, int size,
                                                 const std::function<void(IconCanvas&)>& draw);
};

}  // namespace rp

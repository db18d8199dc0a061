/*
 * Paints the two boost icons from distance shapes on a canvas whose coordinates run from 0 to 1,
 * with y growing downward. Each picture is drawn on the first request for its name and size and
 * then shared from a cache. Within a picture the order of calls is the order of layers, later
 * paint covering earlier.
 */
#include "ui/BoostPictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ui/UiIcons.h"

namespace rp {

namespace {

using sdf::Box;
using sdf::Circle;
using sdf::Polygon;
using sdf::Union;

const Color kInk = Color::Rgb(40, 30, 26);

std::shared_ptr<const ImageRGBA> Cached(const std::string& name, int size,
                                        const std::function<void(IconCanvas&)>& draw) {
  // Entries are kept until the program ends, and callers asking for the same name and size share
  // one image.
  static std::map<std::pair<std::string, int>, std::shared_ptr<const ImageRGBA>> cache;
  auto& slot = cache[{name, size}];
  if (!slot) {
    IconCanvas canvas(size);
    draw(canvas);
    slot = canvas.finish();
  }
  return slot;
}

// Turns the sampled point about the centre, not the shape, so the shape appears turned the
// opposite way.
Vector2 Turned(Vector2 p, float degrees) {
  const float r = degrees * math::kDeg2Rad;
  const Vector2 d = p - Vector2(0.5f);
  return Vector2(0.5f) +
         Vector2(d.x * std::cos(r) - d.y * std::sin(r), d.x * std::sin(r) + d.y * std::cos(r));
}

// A star-shaped blaze behind the swords.
float Blaze(Vector2 p) {
  std::vector<Vector2> points;
  // Sixteen corners at 22.5 degrees close the circle, and alternating radii make eight tips. The
  // first lies at (0.5, 0.04), straight up.
  for (int i = 0; i < 16; ++i) {
    const float a = static_cast<float>(i) * 22.5f * math::kDeg2Rad;
    const float r = i % 2 == 0 ? 0.48f : 0.30f;
    points.emplace_back(0.5f + r * std::sin(a), 0.52f - r * std::cos(a));
  }
  return Polygon(p, points);
}

// A sword pointing up, turned about the centre.
float Sword(Vector2 p, float degrees) {
  const Vector2 q = Turned(p, degrees);
  const std::vector<Vector2> blade = {
      {0.5f, 0.06f}, {0.56f, 0.15f}, {0.56f, 0.66f}, {0.44f, 0.66f}, {0.44f, 0.15f}};
  float d = Polygon(q, blade);
  d = Union(d, Box(q, {0.5f, 0.69f}, {0.17f, 0.035f}, 0.02f));
  return Union(d, Box(q, {0.5f, 0.82f}, {0.04f, 0.10f}, 0.02f));
}

void PaintSword(IconCanvas& c, float degrees) {
  c.outline([=](Vector2 p) { return Sword(p, degrees); }, 0.03f, kInk);
  c.paint([=](Vector2 p) { return Sword(p, degrees); },
          [=](Vector2 p) {
            // The split is tested on the turned point, so the light and dark halves follow the
            // blade at any angle.
            return Turned(p, degrees).x < 0.5f ? Color::Rgb(240, 242, 248) : Color::Rgb(176, 184, 198);
          });
  c.paint(
      [=](Vector2 p) {
        return Box(Turned(p, degrees), {0.5f, 0.69f}, {0.17f, 0.035f}, 0.02f);
      },
      Color::Rgb(232, 176, 40));
}

}  // namespace

std::shared_ptr<const ImageRGBA> BoostPictures::Rampage(int size) {
  return Cached("rampage", size, [](IconCanvas& c) {
    c.outline(Blaze, 0.02f, Color::Rgb(120, 24, 10));
    c.paint(Blaze, [](Vector2 p) {
      // Runs from 0 at the blaze's centre to 1 at its tips, taking green from 210 down to 60. The
      // cap keeps the value in range beyond the tips.
      const float t = std::min(1.0f, glm::length(p - Vector2(0.5f, 0.52f)) / 0.48f);
      return Color::Rgb(255, static_cast<std::uint8_t>(210 - 150 * t), 40);
    });
    PaintSword(c, 40.0f);
    PaintSword(c, -40.0f);
    // Painted last to cover the point where the swords cross.
    c.paint([](Vector2 p) { return Circle(p, {0.5f, 0.5f}, 0.06f); }, Color::Rgb(200, 40, 30));
  });
}

std::shared_ptr<const ImageRGBA> BoostPictures::Speed(int size) {
  return Cached("speed", size, [](IconCanvas& c) {
    // The first arrow spans 0.14 to 0.48 and the second starts at 0.46, so the two overlap
    // slightly and share one outline.
    auto arrow = [](Vector2 p, float x) { return Polygon(p, {{x, 0.22f}, {x + 0.34f, 0.5f}, {x, 0.78f}}); };
    auto both = [&](Vector2 p) { return Union(arrow(p, 0.14f), arrow(p, 0.46f)); };
    c.outline(both, 0.03f, kInk);
    c.paint([&](Vector2 p) { return arrow(p, 0.14f); }, Color::Rgb(120, 200, 255));
    c.paint([&](Vector2 p) { return arrow(p, 0.46f); }, Color::Rgb(60, 150, 240));
  });
}

}  // namespace rp

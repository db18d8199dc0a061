/*
 * Draws the UI's icons from formulas instead of image files. A shape is a function giving a
 * point's signed distance to an edge, negative inside, in a unit square whose y grows downwards;
 * the canvas samples it at each pixel and blends a colour over what is already there, so later
 * paints cover earlier ones. An icon method hands a drawing function to the cache, which returns
 * an image with its size set but its pixels left to a painter. The drawing runs when that painter
 * is called, and the same name and size give the same shared image again.
 */
#include "ui/UiIcons.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "engine/log/Debug.h"

namespace rp {

// --- canvas ---------------------------------------------------------------------------------------------

namespace {
// Limits on the side in pixels. The canvas and Deferred() both clamp with them, and must agree so
// that the announced size matches the painted pixels.
constexpr int kMinSide = 8;
constexpr int kMaxSide = 1024;
}  // namespace

IconCanvas::IconCanvas(int size) : size_(std::clamp(size, kMinSide, kMaxSide)) {
  if (size != size_)
    Debug::LogWarning("icon size " + std::to_string(size) + " is out of range; drawing " +
                      std::to_string(size_));
  // Four floats a pixel, starting fully transparent. Widening to size_t comes first so the product
  // is not computed in int.
  rgba_.assign(static_cast<std::size_t>(size_) * size_ * 4, 0.0f);
}

void IconCanvas::paint(const Sdf& shape, Color color) {
  // A plain colour is a shade that ignores the point, so both overloads share one blending loop.
  paint(shape, [color](Vector2) { return color; });
}

// Visits the whole canvas whatever the shape's extent, calling the shape once per pixel, so the
// cost grows with the square of the side. Shapes and shades work in the unit square, which lets
// one drawing serve different sizes.
void IconCanvas::paint(const Sdf& shape, const Shade& shade) {
  const float side = static_cast<float>(size_);
  for (int y = 0; y < size_; ++y) {
    for (int x = 0; x < size_; ++x) {
      // The half moves the sample to the pixel's centre: on a side of 128, column 0 is sampled at
      // 0.5 / 128, about 0.004.
      const Vector2 p((static_cast<float>(x) + 0.5f) / side, (static_cast<float>(y) + 0.5f) / side);
      // The distance in pixels decides the coverage of this pixel: a soft one-pixel edge.
      const float coverage = math::Clamp01(0.5f - shape(p) * side);
      // A centre a quarter pixel inside the edge gives 0.5 + 0.25 = 0.75 coverage; half a pixel or
      // more outside gives 0, and the shade is not asked for.
      if (coverage <= 0.0f) continue;
      const Color c = shade(p);
      const float a = c.a * coverage;
      float* d = &rgba_[(static_cast<std::size_t>(y) * size_ + x) * 4];
      // Source-over blending with colours not multiplied by alpha, hence the division by the new
      // alpha below. A half-covered white pixel over empty canvas stays pure white at alpha 0.5,
      // so soft edges get no dark fringe; over opaque black it becomes mid grey at alpha 1.
      const float outA = a + d[3] * (1.0f - a);
      // A transparent colour on an empty pixel leaves alpha 0, which must not reach the divisions.
      if (outA <= 0.0f) continue;
      d[0] = (c.r * a + d[0] * d[3] * (1.0f - a)) / outA;
      d[1] = (c.g * a + d[1] * d[3] * (1.0f - a)) / outA;
      d[2] = (c.b * a + d[2] * d[3] * (1.0f - a)) / outA;
      d[3] = outA;
    }
  }
}

// Fills the shape grown by `width`, interior included, rather than a band around it. Paint the
// outline before the shape's own colours, or it covers them. The width is a fraction of the side:
// 0.035 is about 4.5 pixels at 128.
void IconCanvas::outline(const Sdf& shape, float width, Color color) {
  paint([&shape, width](Vector2 p) { return shape(p) - width; }, color);
}

// Converts the pixels at once, for a canvas the caller has drawn on; Deferred() is the route that
// postpones the drawing.
std::shared_ptr<const ImageRGBA> IconCanvas::finish() {
  auto image = std::make_shared<ImageRGBA>();
  image->width = size_;
  image->height = size_;
  finishInto(image->pixels);
  return image;
}

// Sets the dimensions now and postpones the costly drawing. The painter owns its copy of `draw`,
// which can run after the caller has returned, so `draw` must not hold references to the caller's
// locals.
std::shared_ptr<const ImageRGBA> IconCanvas::Deferred(int size, std::function<void(IconCanvas&)> draw) {
  auto image = std::make_shared<ImageRGBA>();
  // The side the canvas will have (it says so when it differs from the one asked for).
  image->width = image->height = std::clamp(size, kMinSide, kMaxSide);
  image->painter = [size, draw = std::move(draw)](std::vector<std::uint8_t>& pixels) {
    // Gets the size as asked for, not the clamped one, so that the constructor can log the
    // difference. Each run starts on a fresh, transparent canvas.
    IconCanvas canvas(size);
    draw(canvas);
    canvas.finishInto(pixels);
  };
  return image;
}

// Writes rows from y = 0 down, four bytes a pixel in red, green, blue, alpha order. Values are
// clamped before scaling so they fit a byte, and rounded: 0.5 becomes 127.5 and then 128.
void IconCanvas::finishInto(std::vector<std::uint8_t>& pixels) const {
  pixels.resize(rgba_.size());
  for (std::size_t i = 0; i < rgba_.size(); ++i)
    pixels[i] = static_cast<std::uint8_t>(std::lround(math::Clamp01(rgba_[i]) * 255.0f));
}

// --- shapes ---------------------------------------------------------------------------------------------

namespace sdf {

float Circle(Vector2 p, Vector2 center, float radius) {
  return glm::length(p - center) - radius;
}

// `half` is measured from the centre to the outer edge with the rounding included, so a larger
// `corner` rounds the box without widening it.
float Box(Vector2 p, Vector2 center, Vector2 half, float corner) {
  const Vector2 q = glm::abs(p - center) - half + Vector2(corner);
  // The first term measures outside the inner, unrounded box and the second the depth inside it;
  // at most one is non-zero. With half (0.20, 0.19) and corner 0.09, a point 0.25 right of the
  // centre has q = (0.14, -0.10), giving 0.14 - 0.09 = 0.05 outside.
  return glm::length(glm::max(q, Vector2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - corner;
}

// A bar with round ends that reach `halfWidth` beyond a and b.
float Segment(Vector2 p, Vector2 a, Vector2 b, float halfWidth) {
  const Vector2 pa = p - a;
  const Vector2 ba = b - a;
  const float len2 = glm::dot(ba, ba);
  // The nearest place along the bar, from 0 at a to 1 at b; clamping it makes the round ends. If a
  // and b coincide, 0 avoids dividing by zero and the result is a circle.
  const float h = len2 > 0.0f ? math::Clamp01(glm::dot(pa, ba) / len2) : 0.0f;
  return glm::length(pa - ba * h) - halfWidth;
}

// Works for points listed in either direction and for concave outlines such as the star.
// Neighbouring points must differ, since each edge is divided by its squared length.
float Polygon(Vector2 p, const std::vector<Vector2>& v) {
  // Too few points for an area: a distance of a whole canvas side counts as outside everywhere, so
  // nothing is painted.
  if (v.size() < 3) return 1.0f;
  // Distances stay squared through the loop, so one square root at the end is enough.
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1.0f;
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const Vector2 e = v[j] - v[i];
    const Vector2 w = p - v[i];
    // The offset from the nearest point of this edge, with the position along it clamped to the
    // two corners.
    const Vector2 b = w - e * math::Clamp01(glm::dot(w, e) / glm::dot(e, e));
    d = std::min(d, glm::dot(b, b));
    // Crossings of a ray to the right decide inside and outside.
    const bool c1 = p.y >= v[i].y;
    // c1 and c2 agree only if the edge spans the point's height. One end is included and the other
    // excluded, so a corner shared by two edges is not counted twice; c3 then tells the side, and
    // each crossing flips the sign.
    const bool c2 = p.y < v[j].y;
    const bool c3 = e.x * w.y > e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

// The band runs `halfWidth` to both sides of `radius`, so it is twice that wide.
float Ring(Vector2 p, Vector2 center, float radius, float halfWidth) {
  return std::abs(glm::length(p - center) - radius) - halfWidth;
}

// Angles are in degrees, 0 to the right and growing counter-clockwise on screen: the sine is
// negated because y grows downwards, which puts 90 straight above the centre. The reload arrow's
// 275 degree sweep makes pieces of about 8.6 degrees, which stray from the true circle by about
// 0.1 pixel at 128.
float Arc(Vector2 p, Vector2 center, float radius, float a0, float a1, float halfWidth) {
  // A chain of short capsules: exact enough at icon sizes, with round ends.
  constexpr int kSteps = 32;
  auto at = [&](float degrees) {
    const float r = degrees * math::kDeg2Rad;
    return center + Vector2(std::cos(r), -std::sin(r)) * radius;
  };
  // Larger than a distance on the canvas, so the first piece replaces it.
  float d = 1e9f;
  Vector2 previous = at(a0);
  for (int i = 1; i <= kSteps; ++i) {
    const Vector2 next = at(a0 + (a1 - a0) * static_cast<float>(i) / kSteps);
    d = std::min(d, Segment(p, previous, next, halfWidth));
    previous = next;
  }
  return d;
}

}  // namespace sdf

// --- icons ----------------------------------------------------------------------------------------------

namespace {

using sdf::Arc;
using sdf::Box;
using sdf::Circle;
using sdf::Cut;
using sdf::Polygon;
using sdf::Ring;
using sdf::Segment;
using sdf::Union;

const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color kInk = Color::Rgb(40, 30, 26);

// Because y grows downwards, positive degrees turn a point clockwise on screen. Applied to the
// sample point, it turns the picture the opposite way.
Vector2 Rotate(Vector2 p, Vector2 center, float degrees) {
  const float r = degrees * math::kDeg2Rad;
  const Vector2 d = p - center;
  return center + Vector2(d.x * std::cos(r) - d.y * std::sin(r), d.x * std::sin(r) + d.y * std::cos(r));
}

// Clamping t holds the end colours beyond the gradient's range instead of running past them.
Color Mix(Color a, Color b, float t) {
  t = math::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A vertical gradient from `top` at y0 to `bottom` at y1.
IconCanvas::Shade Vertical(Color top, Color bottom, float y0, float y1) {
  // Captures by value, since the shade is used after this function returns. y0 and y1 must differ.
  return [=](Vector2 p) { return Mix(top, bottom, (p.y - y0) / (y1 - y0)); };
}

// Ten corners, 36 degrees apart, alternate between the outer and inner radius to make five tips.
// Starting at 90 degrees puts the first tip straight up.
std::vector<Vector2> StarPoints(Vector2 c, float outer, float inner) {
  std::vector<Vector2> points;
  for (int i = 0; i < 10; ++i) {
    const float a = (90.0f + 36.0f * static_cast<float>(i)) * math::kDeg2Rad;
    const float r = i % 2 == 0 ? outer : inner;
    points.emplace_back(c.x + std::cos(a) * r, c.y - std::sin(a) * r);
  }
  return points;
}

// Layers from back to front: dark rim, shaded face, inner ring, star, and a translucent glint at
// the upper left. The measurements are multiples of `r`, so coins of different sizes keep the same
// proportions.
void DrawCoin(IconCanvas& c, Vector2 at, float r) {
  c.paint([=](Vector2 p) { return Circle(p, at, r); }, Color::Rgb(176, 108, 18));
  c.paint([=](Vector2 p) { return Circle(p, at, r * 0.86f); },
          Vertical(Color::Rgb(255, 232, 110), Color::Rgb(240, 164, 28), at.y - r, at.y + r));
  c.paint([=](Vector2 p) { return Ring(p, at, r * 0.66f, r * 0.055f); }, Color::Rgb(214, 138, 24));
  // Moved down slightly because a star's upper tip reaches farther from its centre than its two
  // lower ones.
  const auto star = StarPoints(at + Vector2(0.0f, r * 0.03f), r * 0.42f, r * 0.18f);
  c.paint([star](Vector2 p) { return Polygon(p, star); }, Color::Rgb(255, 244, 176));
  c.paint([=](Vector2 p) { return Arc(p, at, r * 0.75f, 110.0f, 160.0f, r * 0.06f); },
          Color{1.0f, 1.0f, 1.0f, 0.55f});
}

// A diagonal bar across a glyph that is switched off, with a gap cut around it.
float WithSlash(float shape, Vector2 p) {
  // The gap is twice as wide as the bar, leaving 0.045 clear on each side. It is cut before the
  // bar is added; the other way round it would remove the bar too.
  const float gap = Segment(p, {0.16f, 0.16f}, {0.84f, 0.84f}, 0.09f);
  return Union(Cut(shape, gap), Segment(p, {0.16f, 0.16f}, {0.84f, 0.84f}, 0.045f));
}

float Speaker(Vector2 p) {
  // Static because this function runs for each pixel, and the points need building just once.
  static const std::vector<Vector2> cone = {{0.20f, 0.36f}, {0.46f, 0.15f}, {0.46f, 0.85f}, {0.20f, 0.64f}};
  return Union(Box(p, {0.18f, 0.5f}, {0.08f, 0.14f}, 0.03f), Polygon(p, cone));
}

float MusicNote(Vector2 p) {
  static const std::vector<Vector2> beam = {
      {0.355f, 0.20f}, {0.845f, 0.10f}, {0.845f, 0.25f}, {0.355f, 0.35f}};
  float d = Union(Circle(p, {0.30f, 0.74f}, 0.11f), Circle(p, {0.72f, 0.66f}, 0.11f));
  // Each stem stands 0.085 right of its note head's centre, inside the head's radius of 0.11, so
  // the parts join without a gap.
  d = Union(d, Segment(p, {0.385f, 0.74f}, {0.385f, 0.24f}, 0.035f));
  d = Union(d, Segment(p, {0.805f, 0.66f}, {0.805f, 0.16f}, 0.035f));
  return Union(d, Polygon(p, beam));
}

float Phone(Vector2 p) {
  float d = Cut(Box(p, {0.5f, 0.5f}, {0.17f, 0.32f}, 0.07f), Box(p, {0.5f, 0.47f}, {0.11f, 0.22f}, 0.02f));
  d = Union(d, Circle(p, {0.5f, 0.76f}, 0.03f));
  // The same two lines on either side of the body, the outer one shorter: 0.16 between its end
  // points against 0.28.
  for (float side : {-1.0f, 1.0f}) {
    d = Union(d, Segment(p, {0.5f + side * 0.27f, 0.36f}, {0.5f + side * 0.27f, 0.64f}, 0.03f));
    d = Union(d, Segment(p, {0.5f + side * 0.38f, 0.42f}, {0.5f + side * 0.38f, 0.58f}, 0.03f));
  }
  return d;
}

}  // namespace

// Keeps each image until the program ends. `draw` matters only on the first call for a name and
// size, so drawings that differ need different names. The map has no lock, so calls must not
// overlap between threads.
std::shared_ptr<const ImageRGBA> UiIcons::Cached(const std::string& name, int size,
                                                 const std::function<void(IconCanvas&)>& draw) {
  static std::map<std::pair<std::string, int>, std::shared_ptr<const ImageRGBA>> cache;
  // Creates an empty entry on first use; being a reference, filling it below stores the image in
  // the map. The key holds the size as asked for, so two sizes clamped to the same side still get
  // separate entries.
  auto& slot = cache[{name, size}];
  // The drawing runs later, so icon methods capture their arguments by value. Inner functions may
  // capture by reference, because paint() finishes with them before it returns.
  if (!slot) slot = IconCanvas::Deferred(size, draw);
  return slot;
}

std::shared_ptr<const ImageRGBA> UiIcons::Coin(int size) {
  return Cached("coin", size, [](IconCanvas& c) { DrawCoin(c, {0.5f, 0.5f}, 0.47f); });
}

// The two lower coins overlap by 0.14, and the upper coin is drawn last so that it lies in front
// of both.
std::shared_ptr<const ImageRGBA> UiIcons::CoinPile(int size) {
  return Cached("coinPile", size, [](IconCanvas& c) {
    DrawCoin(c, {0.30f, 0.66f}, 0.27f);
    DrawCoin(c, {0.70f, 0.66f}, 0.27f);
    DrawCoin(c, {0.50f, 0.36f}, 0.30f);
  });
}

std::shared_ptr<const ImageRGBA> UiIcons::Gem(int size) {
  return Cached("gem", size, [](IconCanvas& c) {
    // The full silhouette comes first, for the outline and the base colour. The facets are then
    // laid on top, so no outline shows between them.
    const std::vector<Vector2> whole = {
        {0.30f, 0.16f}, {0.70f, 0.16f}, {0.94f, 0.40f}, {0.50f, 0.92f}, {0.06f, 0.40f}};
    c.outline([&](Vector2 p) { return Polygon(p, whole); }, 0.03f, Color::Rgb(96, 8, 70));
    c.paint([&](Vector2 p) { return Polygon(p, whole); }, Color::Rgb(214, 30, 150));
    const std::vector<Vector2> crown = {{0.30f, 0.16f}, {0.70f, 0.16f}, {0.94f, 0.40f}, {0.06f, 0.40f}};
    c.paint([&](Vector2 p) { return Polygon(p, crown); }, Color::Rgb(255, 96, 206));
    const std::vector<Vector2> table = {{0.36f, 0.16f}, {0.64f, 0.16f}, {0.50f, 0.40f}};
    c.paint([&](Vector2 p) { return Polygon(p, table); }, Color::Rgb(255, 178, 236));
    const std::vector<Vector2> right = {{0.50f, 0.40f}, {0.94f, 0.40f}, {0.50f, 0.92f}};
    c.paint([&](Vector2 p) { return Polygon(p, right); }, Color::Rgb(158, 14, 104));
    // Painted after the right facet and covering its inner part, which leaves the dark colour only
    // along the right side.
    const std::vector<Vector2> middle = {{0.30f, 0.40f}, {0.70f, 0.40f}, {0.50f, 0.92f}};
    c.paint([&](Vector2 p) { return Polygon(p, middle); }, Color::Rgb(236, 54, 170));
    const auto sparkle = StarPoints({0.30f, 0.27f}, 0.08f, 0.025f);
    c.paint([&](Vector2 p) { return Polygon(p, sparkle); }, kWhite);
  });
}

std::shared_ptr<const ImageRGBA> UiIcons::Star(int size) {
  return Cached("star", size, [](IconCanvas& c) {
    // The centre is below 0.5 to balance the star: its top tip is at 0.54 - 0.46 = 0.08 and its
    // lower tips at about 0.91, leaving nearly equal margins.
    const auto star = StarPoints({0.5f, 0.54f}, 0.46f, 0.20f);
    c.outline([&](Vector2 p) { return Polygon(p, star); }, 0.035f, Color::Rgb(150, 86, 10));
    c.paint([&](Vector2 p) { return Polygon(p, star); },
            Vertical(Color::Rgb(255, 236, 90), Color::Rgb(246, 160, 30), 0.1f, 0.95f));
  });
}

std::shared_ptr<const ImageRGBA> UiIcons::Clock(int size) {
  return Cached("clock", size, [](IconCanvas& c) {
    c.paint([](Vector2 p) { return Circle(p, {0.5f, 0.5f}, 0.46f); }, Color::Rgb(30, 110, 200));
    c.paint([](Vector2 p) { return Circle(p, {0.5f, 0.5f}, 0.36f); }, kWhite);
    // Twelve ticks, 30 degrees apart, between radii 0.29 and 0.32, inside the white face's 0.36.
    for (int i = 0; i < 12; ++i) {
      const float a = static_cast<float>(i) * 30.0f * math::kDeg2Rad;
      const Vector2 dir(std::cos(a), std::sin(a));
      c.paint(
          [=](Vector2 p) {
            return Segment(p, Vector2(0.5f) + dir * 0.29f, Vector2(0.5f) + dir * 0.32f, 0.012f);
          },
          Color::Rgb(60, 70, 90));
    }
    c.paint([](Vector2 p) { return Segment(p, {0.5f, 0.5f}, {0.5f, 0.25f}, 0.03f); }, Color::Rgb(30, 36, 50));
    c.paint(
        [](Vector2 p) {
          return Segment(p, {0.5f, 0.5f}, {0.68f, 0.56f}, 0.03f);
        },
        Color::Rgb(30, 36, 50));
    // Drawn last to cover the spot where the two hands meet.
    c.paint([](Vector2 p) { return Circle(p, {0.5f, 0.5f}, 0.045f); }, Color::Rgb(220, 50, 40));
  });
}

std::shared_ptr<const ImageRGBA> UiIcons::Castle(int size) {
  return Cached("castle", size, [](IconCanvas& c) {
    // Kept as one function so that the outline and the fill follow the same shape, openings
    // included.
    auto tower = [](Vector2 p) {
      float d = Box(p, {0.5f, 0.64f}, {0.30f, 0.28f});
      // The battlements reach down to 0.39, past the wall's top at 0.36, so they join it.
      for (float x : {0.26f, 0.5f, 0.74f}) d = Union(d, Box(p, {x, 0.32f}, {0.07f, 0.07f}));
      // The gate extends to 0.96, below the wall's foot at 0.92, so it is open at the bottom
      // instead of leaving a strip of wall.
      return Cut(d,
                 Union(Box(p, {0.5f, 0.84f}, {0.09f, 0.12f}, 0.08f), Box(p, {0.5f, 0.52f}, {0.03f, 0.06f})));
    };
    c.outline(tower, 0.035f, Color::Rgb(50, 42, 36));
    c.paint(tower, Vertical(Color::Rgb(226, 220, 208), Color::Rgb(168, 158, 144), 0.25f, 0.92f));
    c.paint(
        [](Vector2 p) {
          return Segment(p, {0.5f, 0.24f}, {0.5f, 0.05f}, 0.018f);
        },
        Color::Rgb(60, 50, 40));
    const std::vector<Vector2> flag = {{0.515f, 0.05f}, {0.72f, 0.10f}, {0.515f, 0.16f}};
    c.paint([&](Vector2 p) { return Polygon(p, flag); }, Color::Rgb(40, 110, 220));
  });
}

std::shared_ptr<const ImageRGBA> UiIcons::Hand(int size) {
  return Cached("hand", size, [](IconCanvas& c) {
    auto hand = [](Vector2 p) {
      // The palm comes first; the fingers and thumb end inside it, so their lower round ends
      // disappear into one silhouette.
      float d = Box(p, {0.56f, 0.66f}, {0.20f, 0.19f}, 0.09f);
      d = Union(d, Segment(p, {0.44f, 0.14f}, {0.44f, 0.60f}, 0.075f));
      d = Union(d, Segment(p, {0.60f, 0.46f}, {0.60f, 0.58f}, 0.068f));
      d = Union(d, Segment(p, {0.72f, 0.50f}, {0.72f, 0.62f}, 0.062f));
      return Union(d, Segment(p, {0.29f, 0.55f}, {0.40f, 0.72f}, 0.065f));
    };
    c.outline(hand, 0.035f, kInk);
    c.paint(hand, kWhite);
    // The cuff starts at 0.86 and covers the lower part of the palm's outline, which reaches 0.85
    // + 0.035 = 0.885.
    c.paint(
        [](Vector2 p) {
          return Box(p, {0.57f, 0.91f}, {0.18f, 0.05f}, 0.02f);
        },
        Color::Rgb(40, 110, 220));
  });
}

// Variant 0 is the blue portrait; any other number, negative ones included, gives the red one with
// the helmet and shares its cache entry.
std::shared_ptr<const ImageRGBA> UiIcons::Avatar(int variant, int size) {
  if (variant == 0) {
    return Cached("avatar0", size, [](IconCanvas& c) {
      c.paint([](Vector2 p) { return Circle(p, {0.5f, 0.5f}, 0.48f); }, Color::Rgb(84, 118, 160));
      // Trims a shape to the round badge. The shoulders need it: their box reaches 0.92 + 0.24 =
      // 1.16, beyond the badge and the canvas.
      auto inside = [](Vector2 p, float d) { return sdf::Intersect(d, Circle(p, {0.5f, 0.5f}, 0.48f)); };
      c.paint(
          [&](Vector2 p) {
            return inside(p, Box(p, {0.5f, 0.92f}, {0.30f, 0.24f}, 0.22f));
          },
          Color::Rgb(36, 64, 110));
      c.paint([](Vector2 p) { return Circle(p, {0.5f, 0.40f}, 0.18f); }, Color::Rgb(242, 204, 164));
    });
  }
  return Cached("avatar1", size, [](IconCanvas& c) {
    c.paint(
        [](Vector2 p) {
          return Circle(p, {0.5f, 0.5f}, 0.48f);
        },
        Vertical(Color::Rgb(214, 64, 52), Color::Rgb(140, 30, 30), 0.0f, 1.0f));
    auto helmet = [](Vector2 p) { return Box(p, {0.5f, 0.56f}, {0.24f, 0.28f}, 0.20f); };
    // The plume goes on before the helmet, which then hides its lower end.
    c.paint(
        [](Vector2 p) {
          return Segment(p, {0.5f, 0.30f}, {0.66f, 0.12f}, 0.06f);
        },
        Color::Rgb(255, 210, 60));
    c.outline(helmet, 0.025f, kInk);
    c.paint(helmet, Vertical(Color::Rgb(236, 240, 244), Color::Rgb(140, 150, 162), 0.28f, 0.84f));
    c.paint([](Vector2 p) { return Box(p, {0.5f, 0.52f}, {0.18f, 0.035f}, 0.02f); }, Color::Rgb(30, 34, 44));
    c.paint([](Vector2 p) { return Box(p, {0.5f, 0.67f}, {0.025f, 0.10f}, 0.02f); }, Color::Rgb(30, 34, 44));
  });
}

std::shared_ptr<const ImageRGBA> UiIcons::BloodDrop(int size) {
  return Cached("drop", size, [](IconCanvas& c) {
    // The tip's base is 0.25 to each side at y 0.55, where the circle is about 0.258 wide to each
    // side, so the two meet without a visible step.
    const std::vector<Vector2> tip = {{0.5f, 0.08f}, {0.25f, 0.55f}, {0.75f, 0.55f}};
    c.paint([&](Vector2 p) { return Union(Circle(p, {0.5f, 0.63f}, 0.27f), Polygon(p, tip)); }, kWhite);
  });
}

std::shared_ptr<const ImageRGBA> UiIcons::Pause(int size) {
  return Cached("pause", size, [](IconCanvas& c) {
    c.paint(
        [](Vector2 p) {
          return Union(Box(p, {0.35f, 0.5f}, {0.095f, 0.30f}, 0.04f),
                       Box(p, {0.65f, 0.5f}, {0.095f, 0.30f}, 0.04f));
        },
        kWhite);
  });
}

std::shared_ptr<const ImageRGBA> UiIcons::Play(int size) {
  return Cached("play", size, [](IconCanvas& c) {
    const std::vector<Vector2> tri = {{0.34f, 0.22f}, {0.80f, 0.50f}, {0.34f, 0.78f}};
    // Subtracting from a distance grows the shape and rounds its corners: the left edge moves from
    // 0.34 to 0.31 and the tip from 0.80 to 0.83.
    c.paint([&](Vector2 p) { return Polygon(p, tri) - 0.03f; }, kWhite);
  });
}

std::shared_ptr<const ImageRGBA> UiIcons::Sound(bool on, int size) {
  // The state is part of the name, since the cache would otherwise return whichever picture was
  // asked for first.
  return Cached(on ? "soundOn" : "soundOff", size, [on](IconCanvas& c) {
    if (on) {
      c.paint(
          [](Vector2 p) {
            float d = Speaker(p);
            // Both waves are centred on the cone's wide edge at x 0.46 and open to the right, from
            // below the horizontal to above it.
            d = Union(d, Arc(p, {0.46f, 0.5f}, 0.17f, -45.0f, 45.0f, 0.045f));
            return Union(d, Arc(p, {0.46f, 0.5f}, 0.31f, -48.0f, 48.0f, 0.045f));
          },
          kWhite);
    } else {
      c.paint(
          [](Vector2 p) {
            float d = Speaker(p);
            d = Union(d, Segment(p, {0.60f, 0.37f}, {0.86f, 0.63f}, 0.045f));
            return Union(d, Segment(p, {0.60f, 0.63f}, {0.86f, 0.37f}, 0.045f));
          },
          kWhite);
    }
  });
}

std::shared_ptr<const ImageRGBA> UiIcons::Music(bool on, int size) {
  return Cached(on ? "musicOn" : "musicOff", size, [on](IconCanvas& c) {
    // Switched off, the same note is kept and gets the bar, so the two states stay aligned.
    c.paint([on](Vector2 p) { return on ? MusicNote(p) : WithSlash(MusicNote(p), p); }, kWhite);
  });
}

std::shared_ptr<const ImageRGBA> UiIcons::Vibration(bool on, int size) {
  return Cached(on ? "vibrationOn" : "vibrationOff", size, [on](IconCanvas& c) {
    c.paint([on](Vector2 p) { return on ? Phone(p) : WithSlash(Phone(p), p); }, kWhite);
  });
}

std::shared_ptr<const ImageRGBA> UiIcons::Home(int size) {
  return Cached("home", size, [](IconCanvas& c) {
    const std::vector<Vector2> roof = {{0.5f, 0.12f}, {0.92f, 0.50f}, {0.08f, 0.50f}};
    c.paint(
        [&](Vector2 p) {
          const float house = Union(Polygon(p, roof) - 0.02f, Box(p, {0.5f, 0.66f}, {0.28f, 0.22f}, 0.03f));
          // Cut after the roof and walls are joined. The door extends to 0.91, past the walls'
          // foot at 0.88, and so opens at the bottom.
          return Cut(house, Box(p, {0.5f, 0.78f}, {0.08f, 0.13f}, 0.03f));
        },
        kWhite);
  });
}

std::shared_ptr<const ImageRGBA> UiIcons::Retry(int size) {
  return Cached("retry", size, [](IconCanvas& c) {
    const Vector2 center(0.5f, 0.53f);
    const float r = 0.29f;
    // The arrowhead's base sits at 60 degrees, just past the arc's start at 75 when going
    // clockwise.
    const float end = 60.0f * math::kDeg2Rad;
    const Vector2 at = center + Vector2(std::cos(end), -std::sin(end)) * r;
    // The direction of travel at that angle, at right angles to `out`. The sine of the angle goes
    // into x and the cosine into y because y grows downwards.
    const Vector2 along(std::sin(end), std::cos(end));  // clockwise, on screen
    const Vector2 out(std::cos(end), -std::sin(end));
    // The base spans 0.15 to each side of the circle's line and the tip lies 0.17 ahead, at about
    // 30 degrees, which leaves an opening before the arc's other end at 350.
    const std::vector<Vector2> head = {at + out * 0.15f, at + along * 0.17f, at - out * 0.15f};
    c.paint([&](Vector2 p) { return Union(Arc(p, center, r, 75.0f, 350.0f, 0.07f), Polygon(p, head)); },
            kWhite);
  });
}

std::shared_ptr<const ImageRGBA> UiIcons::Close(int size) {
  return Cached("close", size, [](IconCanvas& c) {
    c.paint(
        [](Vector2 p) {
          return Union(Segment(p, {0.27f, 0.27f}, {0.73f, 0.73f}, 0.08f),
                       Segment(p, {0.27f, 0.73f}, {0.73f, 0.27f}, 0.08f));
        },
        kWhite);
  });
}

std::shared_ptr<const ImageRGBA> UiIcons::Plus(int size) {
  return Cached("plus", size, [](IconCanvas& c) {
    c.paint(
        [](Vector2 p) {
          return Union(Segment(p, {0.5f, 0.22f}, {0.5f, 0.78f}, 0.09f),
                       Segment(p, {0.22f, 0.5f}, {0.78f, 0.5f}, 0.09f));
        },
        kWhite);
  });
}

std::shared_ptr<const ImageRGBA> UiIcons::Share(int size) {
  return Cached("share", size, [](IconCanvas& c) {
    c.paint(
        [](Vector2 p) {
          float d = Union(Circle(p, {0.72f, 0.24f}, 0.12f), Circle(p, {0.28f, 0.50f}, 0.12f));
          d = Union(d, Circle(p, {0.72f, 0.76f}, 0.12f));
          // The links run between the dots' centres, so their ends are hidden inside the wider
          // dots.
          d = Union(d, Segment(p, {0.28f, 0.50f}, {0.72f, 0.24f}, 0.045f));
          return Union(d, Segment(p, {0.28f, 0.50f}, {0.72f, 0.76f}, 0.045f));
        },
        kWhite);
  });
}

std::shared_ptr<const ImageRGBA> UiIcons::Video(int size) {
  return Cached("video", size, [](IconCanvas& c) {
    const std::vector<Vector2> lens = {{0.66f, 0.50f}, {0.95f, 0.28f}, {0.95f, 0.72f}};
    const std::vector<Vector2> play = {{0.30f, 0.37f}, {0.52f, 0.50f}, {0.30f, 0.63f}};
    c.paint(
        [&](Vector2 p) {
          // The lens begins at 0.66, inside the body's right edge at 0.73, so the two form one
          // silhouette before the play sign is cut through it.
          const float camera = Union(Box(p, {0.40f, 0.5f}, {0.33f, 0.24f}, 0.07f), Polygon(p, lens) - 0.02f);
          return Cut(camera, Polygon(p, play));
        },
        kWhite);
  });
}

std::shared_ptr<const ImageRGBA> UiIcons::Notice(int size) {
  return Cached("notice", size, [](IconCanvas& c) {
    const std::vector<Vector2> tail = {{0.28f, 0.66f}, {0.48f, 0.70f}, {0.20f, 0.92f}};
    c.paint(
        [&](Vector2 p) {
          // The tail's upper corners lie inside the bubble, whose lower edge is at 0.74, so just
          // its point sticks out.
          const float bubble = Union(Box(p, {0.5f, 0.43f}, {0.40f, 0.31f}, 0.13f), Polygon(p, tail));
          const float mark =
              Union(Box(p, {0.5f, 0.36f}, {0.05f, 0.15f}, 0.04f), Circle(p, {0.5f, 0.61f}, 0.055f));
          return Cut(bubble, mark);
        },
        kWhite);
  });
}

std::shared_ptr<const ImageRGBA> UiIcons::Mail(int size) {
  return Cached("mail", size, [](IconCanvas& c) {
    c.paint(
        [](Vector2 p) {
          // The fold lines reach 0.14 - 0.04 = 0.10, past the envelope's side at 0.12, so the cut
          // runs right through both sides and separates the flap from the rest.
          const float flap = Union(Segment(p, {0.14f, 0.30f}, {0.5f, 0.56f}, 0.04f),
                                   Segment(p, {0.86f, 0.30f}, {0.5f, 0.56f}, 0.04f));
          return Cut(Box(p, {0.5f, 0.5f}, {0.38f, 0.27f}, 0.05f), flap);
        },
        kWhite);
  });
}

std::shared_ptr<const ImageRGBA> UiIcons::Skip(int size) {
  return Cached("skip", size, [](IconCanvas& c) {
    const std::vector<Vector2> a = {{0.12f, 0.24f}, {0.48f, 0.50f}, {0.12f, 0.76f}};
    const std::vector<Vector2> b = {{0.44f, 0.24f}, {0.80f, 0.50f}, {0.44f, 0.76f}};
    c.paint(
        [&](Vector2 p) {
          // The parts overlap slightly: the second triangle starts before the first one's tip, and
          // its own tip runs into the bar.
          return Union(Union(Polygon(p, a) - 0.02f, Polygon(p, b) - 0.02f),
                       Box(p, {0.86f, 0.5f}, {0.045f, 0.26f}, 0.02f));
        },
        kWhite);
  });
}

std::shared_ptr<const ImageRGBA> UiIcons::ArrowLeft(int size) {
  return Cached("arrowLeft", size, [](IconCanvas& c) {
    c.paint(
        [](Vector2 p) {
          // Two bars share an end point, and their round ends make a smooth corner there.
          return Union(Segment(p, {0.62f, 0.20f}, {0.36f, 0.50f}, 0.08f),
                       Segment(p, {0.36f, 0.50f}, {0.62f, 0.80f}, 0.08f));
        },
        kWhite);
  });
}

std::shared_ptr<const ImageRGBA> UiIcons::ArrowRight(int size) {
  return Cached("arrowRight", size, [](IconCanvas& c) {
    c.paint(
        [](Vector2 p) {
          // The left arrow mirrored across x = 0.5: 0.62 becomes 0.38 and 0.36 becomes 0.64.
          return Union(Segment(p, {0.38f, 0.20f}, {0.64f, 0.50f}, 0.08f),
                       Segment(p, {0.64f, 0.50f}, {0.38f, 0.80f}, 0.08f));
        },
        kWhite);
  });
}

std::shared_ptr<const ImageRGBA> UiIcons::Sword(int size) {
  return Cached("sword", size, [](IconCanvas& c) {
    const Vector2 mid(0.5f, 0.5f);
    // The parts are described upright, and the sample point is turned back 45 degrees to meet
    // them. The picture therefore leans 45 degrees clockwise: the blade's tip at (0.5, 0.04)
    // appears near (0.83, 0.17).
    auto r = [mid](Vector2 p) { return Rotate(p, mid, -45.0f); };
    const std::vector<Vector2> blade = {
        {0.5f, 0.04f}, {0.57f, 0.14f}, {0.57f, 0.64f}, {0.43f, 0.64f}, {0.43f, 0.14f}};
    // The complete silhouette serves the outline alone; the parts are then painted separately in
    // their own colours.
    auto whole = [&](Vector2 p) {
      const Vector2 q = r(p);
      float d = Polygon(q, blade);
      d = Union(d, Box(q, {0.5f, 0.67f}, {0.19f, 0.035f}, 0.02f));
      d = Union(d, Box(q, {0.5f, 0.80f}, {0.04f, 0.10f}, 0.02f));
      return Union(d, Circle(q, {0.5f, 0.93f}, 0.05f));
    };
    c.outline(whole, 0.03f, kInk);
    // The shade also needs the turned point, so that the light and dark halves meet along the
    // blade's middle line rather than a vertical line on screen.
    c.paint([&](Vector2 p) { return Polygon(r(p), blade); },
            [&](Vector2 p) { return r(p).x < 0.5f ? Color::Rgb(236, 240, 246) : Color::Rgb(170, 180, 194); });
    c.paint(
        [&](Vector2 p) {
          return Box(r(p), {0.5f, 0.67f}, {0.19f, 0.035f}, 0.02f);
        },
        Color::Rgb(232, 176, 40));
    c.paint(
        [&](Vector2 p) {
          return Box(r(p), {0.5f, 0.80f}, {0.04f, 0.10f}, 0.02f);
        },
        Color::Rgb(120, 70, 36));
    c.paint([&](Vector2 p) { return Circle(r(p), {0.5f, 0.93f}, 0.05f); }, Color::Rgb(232, 176, 40));
  });
}

std::shared_ptr<const ImageRGBA> UiIcons::Spear(int size) {
  return Cached("spear", size, [](IconCanvas& c) {
    const Vector2 mid(0.5f, 0.5f);
    // Turned as the sword is: drawn upright, shown with the head at the upper right.
    auto r = [mid](Vector2 p) { return Rotate(p, mid, -45.0f); };
    const std::vector<Vector2> head = {{0.5f, 0.02f}, {0.60f, 0.20f}, {0.5f, 0.32f}, {0.40f, 0.20f}};
    auto whole = [&](Vector2 p) {
      const Vector2 q = r(p);
      return Union(Polygon(q, head), Segment(q, {0.5f, 0.30f}, {0.5f, 0.98f}, 0.035f));
    };
    c.outline(whole, 0.03f, kInk);
    c.paint(
        [&](Vector2 p) {
          return Segment(r(p), {0.5f, 0.30f}, {0.5f, 0.98f}, 0.035f);
        },
        Color::Rgb(150, 96, 48));
    c.paint([&](Vector2 p) { return Polygon(r(p), head); }, Color::Rgb(210, 218, 228));
    // Painted last, this band covers the place where the shaft runs into the head.
    c.paint(
        [&](Vector2 p) {
          return Box(r(p), {0.5f, 0.33f}, {0.055f, 0.025f}, 0.01f);
        },
        Color::Rgb(200, 60, 40));
  });
}

std::shared_ptr<const ImageRGBA> UiIcons::Bow(int size) {
  return Cached("bow", size, [](IconCanvas& c) {
    const Vector2 center(0.20f, 0.5f);
    const float r = 0.42f;
    const float a = 62.0f;
    // The string's upper end lies on the bow's arc, at about (0.40, 0.13). The arc's centre is at
    // y 0.5, so the lower end is its mirror image, 1 - y.
    const Vector2 top = center + Vector2(std::cos(a * math::kDeg2Rad), -std::sin(a * math::kDeg2Rad)) * r;
    const Vector2 bottom(top.x, 1.0f - top.y);
    const std::vector<Vector2> tip = {{0.96f, 0.5f}, {0.82f, 0.43f}, {0.82f, 0.57f}};
    auto limb = [=](Vector2 p) { return Arc(p, center, r, -a, a, 0.045f); };
    c.outline(limb, 0.025f, kInk);
    // The string goes between the outline and the limb, so that the limb's wood covers both of its
    // ends.
    c.paint([=](Vector2 p) { return Segment(p, top, bottom, 0.012f); }, Color::Rgb(240, 236, 220));
    c.paint(limb, Color::Rgb(150, 90, 40));
    c.paint(
        [&](Vector2 p) {
          return Union(Segment(p, {0.30f, 0.5f}, {0.86f, 0.5f}, 0.02f), Polygon(p, tip));
        },
        Color::Rgb(70, 60, 52));
    c.paint(
        [](Vector2 p) {
          return Segment(p, {0.28f, 0.5f}, {0.38f, 0.5f}, 0.04f);
        },
        Color::Rgb(220, 60, 50));
  });
}

std::shared_ptr<const ImageRGBA> UiIcons::Catapult(int size) {
  return Cached("catapult", size, [](IconCanvas& c) {
    const std::vector<Vector2> frame = {{0.36f, 0.80f}, {0.52f, 0.44f}, {0.68f, 0.80f}};
    auto wood = [&](Vector2 p) {
      float d = Box(p, {0.5f, 0.80f}, {0.38f, 0.055f}, 0.02f);
      // Removing a smaller triangle from the frame leaves two legs with an opening between them.
      d = Union(d, Cut(Polygon(p, frame), Polygon(p, {{0.44f, 0.78f}, {0.52f, 0.58f}, {0.60f, 0.78f}})));
      return Union(d, Segment(p, {0.30f, 0.74f}, {0.80f, 0.24f}, 0.04f));
    };
    c.outline(wood, 0.025f, kInk);
    c.paint(wood, Color::Rgb(168, 110, 56));
    // The wheels follow the wood and so stand in front of the base beam.
    for (float x : {0.24f, 0.76f}) {
      c.paint([=](Vector2 p) { return Circle(p, {x, 0.86f}, 0.10f); }, kInk);
      c.paint([=](Vector2 p) { return Circle(p, {x, 0.86f}, 0.05f); }, Color::Rgb(120, 80, 40));
    }
    c.paint([](Vector2 p) { return Circle(p, {0.80f, 0.20f}, 0.10f); }, kInk);
    // The stone's centre is 0.03 above that of its dark cup, so the rim is thickest underneath.
    c.paint([](Vector2 p) { return Circle(p, {0.80f, 0.17f}, 0.07f); }, Color::Rgb(150, 150, 156));
  });
}

std::shared_ptr<const ImageRGBA> UiIcons::Heal(int size) {
  return Cached("heal", size, [](IconCanvas& c) {
    auto shield = [](Vector2 p) {
      return Polygon(
          p, {{0.5f, 0.06f}, {0.88f, 0.2f}, {0.82f, 0.62f}, {0.5f, 0.94f}, {0.18f, 0.62f}, {0.12f, 0.2f}});
    };
    c.outline(shield, 0.035f, kInk);
    c.paint(shield, Vertical(Color::Rgb(252, 252, 248), Color::Rgb(206, 214, 210), 0.1f, 0.9f));
    // The crossbar's centre is slightly above the upright's, 0.44 against 0.47, making the lower
    // arm longer. The cross gets its own outline, painted after the shield's fill so that it stays
    // visible.
    auto cross = [](Vector2 p) {
      return Union(Box(p, {0.5f, 0.47f}, {0.09f, 0.26f}, 0.03f),
                   Box(p, {0.5f, 0.44f}, {0.25f, 0.09f}, 0.03f));
    };
    c.outline(cross, 0.02f, Color::Rgb(20, 90, 40));
    c.paint(cross, Color::Rgb(56, 190, 86));
  });
}

}  // namespace rp

/*
 * Builds the upgrade pictures by stacking flat-coloured shapes back to front, each shape a
 * function giving a point's signed distance, so a later paint covers an earlier one. The public
 * methods look a picture up by name and size in one shared cache, and the painting waits until the
 * picture is first drawn or read. The catapult is laid out at one fixed size and shrunk by stage,
 * gaining parts as the stage rises; the flask and the flame use canvas coordinates directly.
 */
#include "ui/UpgradePictures.h"

#include <algorithm>
#include <cmath>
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
using sdf::Cut;
using sdf::Polygon;
using sdf::Ring;
using sdf::Segment;
using sdf::Union;

const Color kInk = Color::Rgb(40, 30, 26);

// Name and size alone identify a picture: once a slot is filled, a later call's draw is ignored,
// so two different drawings must not share a name.
std::shared_ptr<const ImageRGBA> Cached(const std::string& name, int size,
                                        const std::function<void(IconCanvas&)>& draw) {
  static std::map<std::pair<std::string, int>, std::shared_ptr<const ImageRGBA>> cache;
  auto& slot = cache[{name, size}];
  if (!slot) slot = IconCanvas::Deferred(size, draw);
  return slot;
}

// Ten corners, 36 degrees apart, alternate between the outer and inner radius. The first is at 90
// degrees, straight up at (c.x, c.y - outer); the sine is subtracted because y runs down.
std::vector<Vector2> Star(Vector2 c, float outer, float inner) {
  std::vector<Vector2> points;
  for (int i = 0; i < 10; ++i) {
    const float a = (90.0f + 36.0f * static_cast<float>(i)) * math::kDeg2Rad;
    const float r = i % 2 == 0 ? outer : inner;
    points.emplace_back(c.x + std::cos(a) * r, c.y - std::sin(a) * r);
  }
  return points;
}

// What each stage adds: the badge behind it, the wood, and the parts of the finer engines.
struct Stage {
  Color badge;
  Color wood;
  Color metal;
  Color ball;
};

const Stage kStages[UpgradePictures::kStages] = {
    {Color::Rgb(150, 104, 64), Color::Rgb(176, 116, 60), Color::Rgb(120, 124, 132),
     Color::Rgb(150, 150, 156)},
    {Color::Rgb(120, 130, 146), Color::Rgb(168, 108, 56), Color::Rgb(150, 156, 166),
     Color::Rgb(150, 150, 156)},
    {Color::Rgb(56, 128, 80), Color::Rgb(150, 96, 52), Color::Rgb(170, 176, 186), Color::Rgb(90, 180, 255)},
    {Color::Rgb(176, 56, 50), Color::Rgb(120, 76, 44), Color::Rgb(196, 200, 210), Color::Rgb(120, 235, 90)},
    {Color::Rgb(40, 92, 176), Color::Rgb(132, 80, 48), Color::Rgb(236, 196, 80), Color::Rgb(255, 190, 60)},
    {Color::Rgb(120, 70, 190), Color::Rgb(140, 60, 46), Color::Rgb(250, 214, 96), Color::Rgb(255, 120, 40)},
};

void DrawCatapult(IconCanvas& c, int stage) {
  const Stage& look = kStages[stage];
  c.paint([](Vector2 p) { return Circle(p, {0.5f, 0.5f}, 0.48f); }, look.badge);
  c.paint([](Vector2 p) { return Ring(p, {0.5f, 0.5f}, 0.45f, 0.02f); }, Color{1.0f, 1.0f, 1.0f, 0.35f});
  // Later stages stand bigger in the badge.
  const float scale = 0.74f + 0.05f * static_cast<float>(stage);
  const Vector2 pivot(0.5f, 0.62f);
  // Takes a canvas point back to the full-size layout, while the next function turns the distance
  // found there into canvas units, so soft edges and outline widths do not shrink with the shape.
  // At stage 0 the scale is 0.74, so canvas (0.574, 0.62) reads layout (0.6, 0.62).
  auto at = [=](Vector2 p) { return pivot + (p - pivot) / scale; };
  auto in = [=](float d) { return d * scale; };
  const std::vector<Vector2> frame = {{0.36f, 0.80f}, {0.52f, 0.44f}, {0.68f, 0.80f}};
  const std::vector<Vector2> hole = {{0.44f, 0.78f}, {0.52f, 0.58f}, {0.60f, 0.78f}};
  auto wood = [&](Vector2 p) {
    const Vector2 q = at(p);
    float d = Box(q, {0.5f, 0.80f}, {0.38f, 0.055f}, 0.02f);
    d = Union(d, Cut(Polygon(q, frame), Polygon(q, hole)));
    return in(Union(d, Segment(q, {0.30f, 0.74f}, {0.80f, 0.24f}, 0.04f)));
  };
  // Beam, frame and arm are one union, so the ink follows their joint silhouette and leaves no
  // lines where they meet.
  c.outline(wood, 0.025f, kInk);
  c.paint(wood, look.wood);
  if (stage >= 1) {
    // Iron bands on the arm and the beam.
    for (float t : {0.3f, 0.6f}) {
      // The arm's centre line at t: 0.3 gives (0.45, 0.59). The band runs down to the right,
      // square across the rising arm.
      const Vector2 b = Vector2(0.30f, 0.74f) + (Vector2(0.80f, 0.24f) - Vector2(0.30f, 0.74f)) * t;
      c.paint(
          [=](Vector2 p) {
            return in(Segment(at(p), b - Vector2(0.03f, 0.03f), b + Vector2(0.03f, 0.03f), 0.045f));
          },
          look.metal);
    }
    for (float x : {0.2f, 0.8f})
      c.paint([=](Vector2 p) { return in(Box(at(p), {x, 0.80f}, {0.025f, 0.06f})); }, look.metal);
  }
  if (stage >= 2) {
    // A counterweight under the arm's short end.
    auto weight = [&](Vector2 p) { return in(Box(at(p), {0.27f, 0.66f}, {0.08f, 0.07f}, 0.02f)); };
    c.outline(weight, 0.02f, kInk);
    c.paint(weight, look.metal);
  }
  if (stage >= 3) {
    // Spikes along the front of the beam.
    for (float x : {0.74f, 0.82f, 0.90f}) {
      const std::vector<Vector2> spike = {{x - 0.03f, 0.75f}, {x + 0.03f, 0.75f}, {x, 0.66f}};
      c.paint([=](Vector2 p) { return in(Polygon(at(p), spike)); }, look.metal);
    }
  }
  const std::vector<float> wheels =
      stage >= 4 ? std::vector<float>{0.20f, 0.5f, 0.80f} : std::vector<float>{0.24f, 0.76f};
  for (float x : wheels) {
    c.paint([=](Vector2 p) { return in(Circle(at(p), {x, 0.86f}, 0.10f)); }, kInk);
    c.paint(
        [=](Vector2 p) {
          return in(Circle(at(p), {x, 0.86f}, 0.05f));
        },
        stage >= 4 ? look.metal : Color::Rgb(120, 80, 40));
  }
  if (stage >= 5) {
    // The royal banner over the frame.
    c.paint([=](Vector2 p) { return in(Segment(at(p), {0.52f, 0.46f}, {0.52f, 0.14f}, 0.015f)); }, kInk);
    const std::vector<Vector2> flag = {{0.535f, 0.14f}, {0.74f, 0.19f}, {0.535f, 0.25f}};
    c.paint([=](Vector2 p) { return in(Polygon(at(p), flag)); }, Color::Rgb(220, 40, 60));
  }
  // Both circles have their top at 0.10, so the smaller ball leaves a dark crescent showing below
  // it, from 0.24 to 0.30.
  c.paint([=](Vector2 p) { return in(Circle(at(p), {0.80f, 0.20f}, 0.10f)); }, kInk);
  c.paint([=](Vector2 p) { return in(Circle(at(p), {0.80f, 0.17f}, 0.07f)); }, look.ball);
  // One star per stage along the badge's upper left, where the arm leaves room.
  for (int i = 0; i < stage; ++i) {
    // Stars skip the stage scaling, so they keep their size and place. Stage 3 puts them at 100,
    // 118 and 136 degrees, and their points reach at most 0.37 + 0.06 = 0.43 from the centre,
    // where the pale ring begins.
    const float a = (100.0f + 18.0f * static_cast<float>(i)) * math::kDeg2Rad;
    const auto star = Star({0.5f + 0.37f * std::cos(a), 0.5f - 0.37f * std::sin(a)}, 0.06f, 0.026f);
    c.outline([star](Vector2 p) { return Polygon(p, star); }, 0.012f, kInk);
    c.paint([star](Vector2 p) { return Polygon(p, star); }, Color::Rgb(255, 226, 80));
  }
}

}  // namespace

std::shared_ptr<const ImageRGBA> UpgradePictures::CatapultStage(int stage, int size) {
  // Clamping before the name is built makes stage 9 share the picture of stage 5 and keeps the
  // table index in range.
  const int s = std::clamp(stage, 0, kStages - 1);
  return Cached("catapult" + std::to_string(s), size, [s](IconCanvas& c) { DrawCatapult(c, s); });
}

std::shared_ptr<const ImageRGBA> UpgradePictures::Flask(int size) {
  return Cached("flask", size, [](IconCanvas& c) {
    const std::vector<Vector2> body = {{0.40f, 0.10f}, {0.60f, 0.10f}, {0.60f, 0.40f}, {0.86f, 0.84f},
                                       {0.80f, 0.92f}, {0.20f, 0.92f}, {0.14f, 0.84f}, {0.40f, 0.40f}};
    auto glass = [&](Vector2 p) { return Polygon(p, body); };
    c.outline(glass, 0.035f, kInk);
    c.paint(glass, Color::Rgb(226, 240, 250));
    // The lower four corners are the flask's own. At y 0.60 the glass reaches about x 0.718, so
    // the liquid's 0.71 stays just inside.
    const std::vector<Vector2> liquid = {{0.29f, 0.60f}, {0.71f, 0.60f}, {0.86f, 0.84f},
                                         {0.80f, 0.92f}, {0.20f, 0.92f}, {0.14f, 0.84f}};
    c.paint([&](Vector2 p) { return Polygon(p, liquid); }, Color::Rgb(70, 210, 120));
    for (const Vector2 b : {Vector2(0.42f, 0.74f), Vector2(0.58f, 0.80f), Vector2(0.52f, 0.66f)})
      c.paint([=](Vector2 p) { return Circle(p, b, 0.035f); }, Color{1.0f, 1.0f, 1.0f, 0.7f});
    c.paint([](Vector2 p) { return Box(p, {0.5f, 0.09f}, {0.14f, 0.04f}, 0.02f); }, Color::Rgb(150, 96, 52));
  });
}

std::shared_ptr<const ImageRGBA> UpgradePictures::Flame(int size) {
  return Cached("flame", size, [](IconCanvas& c) {
    auto flame = [](Vector2 p, float grow) {
      const float body = Circle(p, {0.5f, 0.66f}, 0.26f * grow);
      const std::vector<Vector2> tip = {
          {0.5f - 0.25f * grow, 0.62f}, {0.5f, 0.66f - 0.58f * grow}, {0.5f + 0.25f * grow, 0.62f}};
      return Union(body, Polygon(p, tip));
    };
    c.outline([&](Vector2 p) { return flame(p, 1.0f); }, 0.03f, kInk);
    c.paint([&](Vector2 p) { return flame(p, 1.0f); }, Color::Rgb(236, 80, 30));
    // Sampling higher up moves the shape down: this layer drops by 0.06 and the next by 0.12,
    // which keeps the smaller flames near the base of the big one.
    c.paint([&](Vector2 p) { return flame(p + Vector2(0.0f, -0.06f), 0.65f); }, Color::Rgb(255, 180, 40));
    c.paint([&](Vector2 p) { return flame(p + Vector2(0.0f, -0.12f), 0.32f); }, Color::Rgb(255, 240, 170));
  });
}

}  // namespace rp

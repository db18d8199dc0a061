/*
 * Draws the spell icons in code from distance shapes and keeps each finished picture for reuse. An
 * icon method hands Cached a name, a size and a drawing routine, and the routine runs only when
 * that pair has no picture yet. Coordinates are fractions of the picture with y growing downwards,
 * so one routine serves every size. Later paint lies over earlier paint, which makes the order of
 * calls within a routine the stacking order.
 */
#include "ui/SpellIcons.h"

#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "ui/UiIcons.h"

namespace rp {

using namespace sdf;

namespace {

constexpr Color kInk = Color::Rgb(20, 16, 14);

// A colour running from `top` to `bottom` between the heights y0 and y1 of the picture.
IconCanvas::Shade Vertical(Color top, Color bottom, float y0, float y1) {
  // The shade is used after this function returns, so it holds copies of the colours and heights.
  return [=](Vector2 p) {
    // Heights outside the range keep the end colour. With y0 0.15 and y1 0.85, a point at 0.5
    // gives t = 0.5, halfway between the two. y0 and y1 must differ, since their difference is the
    // divisor.
    const float t = math::Clamp01((p.y - y0) / (y1 - y0));
    return Color{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                 top.b + (bottom.b - top.b) * t, top.a + (bottom.a - top.a) * t};
  };
}

// Angles run anticlockwise from the right. The sine is negated because y grows downwards: from
// (0.5, 0.5) with radius 0.2, 90 degrees gives (0.5, 0.3), straight above the centre.
Vector2 Polar(Vector2 centre, float radius, float degrees) {
  const float a = degrees * math::kDeg2Rad;
  return centre + Vector2(std::cos(a), -std::sin(a)) * radius;
}

}  // namespace

// The name and size are the whole key and a hit never calls `draw`, so two different drawings must
// not share a name.
std::shared_ptr<const ImageRGBA> SpellIcons::Cached(const std::string& name, int size,
                                                    const std::function<void(IconCanvas&)>& draw) {
  static std::map<std::pair<std::string, int>, std::shared_ptr<const ImageRGBA>> cache;
  // Looking up a new key inserts an empty slot; the reference lets the finished picture be stored
  // there without a second search.
  auto& slot = cache[{name, size}];
  if (!slot) {
    IconCanvas canvas(size);
    draw(canvas);
    slot = canvas.finish();
  }
  return slot;
}

// A purple book with a golden star on its cover.
std::shared_ptr<const ImageRGBA> SpellIcons::SpellBook(int size) {
  return Cached("spellbook", size, [](IconCanvas& c) {
    // The pages sit 0.06 to the right of the cover and 0.05 below it, and are painted first, so
    // only their edge shows.
    auto pages = [](Vector2 p) { return Box(p, {0.53f, 0.55f}, {0.3f, 0.36f}, 0.04f); };
    auto cover = [](Vector2 p) { return Box(p, {0.47f, 0.5f}, {0.3f, 0.37f}, 0.05f); };
    c.outline(pages, 0.03f, kInk);
    c.paint(pages, Color::Rgb(246, 238, 214));
    c.outline(cover, 0.03f, kInk);
    c.paint(cover, Vertical(Color::Rgb(170, 90, 230), Color::Rgb(96, 40, 150), 0.15f, 0.85f));
    c.paint([](Vector2 p) { return Box(p, {0.22f, 0.5f}, {0.04f, 0.37f}); }, Color::Rgb(70, 26, 110));
    // Ten corners, 36 degrees apart, alternate between radius 0.2 for the tips and 0.085 for the
    // notches. The first is at 90 degrees, so one tip points straight up.
    std::vector<Vector2> star;
    for (int i = 0; i < 10; ++i)
      star.push_back(Polar({0.5f, 0.5f}, i % 2 == 0 ? 0.2f : 0.085f, 90.0f + 36.0f * static_cast<float>(i)));
    c.outline([star](Vector2 p) { return Polygon(p, star); }, 0.02f, Color::Rgb(120, 70, 10));
    c.paint([star](Vector2 p) { return Polygon(p, star); }, Color::Rgb(255, 214, 64));
  });
}

// A glowing rock with its fiery trail behind it.
std::shared_ptr<const ImageRGBA> SpellIcons::Meteor(int size) {
  return Cached("meteor", size, [](IconCanvas& c) {
    const Vector2 head(0.62f, 0.64f);
    // The trail is a wide faint streak under a narrower, stronger one. Both end at the rock's
    // centre, and the rock painted afterwards hides their ends.
    c.paint(
        [&](Vector2 p) {
          return Segment(p, {0.14f, 0.12f}, head, 0.16f);
        },
        Color::Rgb(255, 120, 30, 150));
    c.paint([&](Vector2 p) { return Segment(p, {0.2f, 0.2f}, head, 0.1f); }, Color::Rgb(255, 200, 60, 220));
    c.outline([&](Vector2 p) { return Circle(p, head, 0.24f); }, 0.03f, kInk);
    // The gradient spans the rock exactly: 0.64 - 0.24 = 0.4 at the top and 0.64 + 0.24 = 0.88 at
    // the bottom.
    c.paint([&](Vector2 p) { return Circle(p, head, 0.24f); },
            Vertical(Color::Rgb(250, 140, 40), Color::Rgb(150, 50, 20), 0.4f, 0.88f));
    c.paint([](Vector2 p) { return Circle(p, {0.56f, 0.58f}, 0.06f); }, Color::Rgb(110, 40, 20));
    c.paint([](Vector2 p) { return Circle(p, {0.7f, 0.72f}, 0.045f); }, Color::Rgb(110, 40, 20));
  });
}

// A blue lightning bolt.
std::shared_ptr<const ImageRGBA> SpellIcons::Stun(int size) {
  return Cached("stun", size, [](IconCanvas& c) {
    // The corners follow the edge of the bolt in order; swapping two would make its sides cross.
    const std::vector<Vector2> bolt{{0.58f, 0.06f}, {0.22f, 0.56f}, {0.46f, 0.56f},
                                    {0.36f, 0.94f}, {0.8f, 0.4f},   {0.54f, 0.4f}};
    c.paint([](Vector2 p) { return Circle(p, {0.5f, 0.5f}, 0.46f); }, Color::Rgb(90, 170, 255, 70));
    c.outline([bolt](Vector2 p) { return Polygon(p, bolt); }, 0.035f, Color::Rgb(10, 40, 110));
    c.paint([bolt](Vector2 p) { return Polygon(p, bolt); },
            Vertical(Color::Rgb(220, 244, 255), Color::Rgb(70, 160, 255), 0.1f, 0.9f));
  });
}

// A round black bomb with a burning fuse.
std::shared_ptr<const ImageRGBA> SpellIcons::Bomber(int size) {
  return Cached("bomber", size, [](IconCanvas& c) {
    // The fuse comes first, so the cap and the spark lie over it where they meet.
    c.paint(
        [](Vector2 p) {
          return Arc(p, {0.76f, 0.3f}, 0.16f, 100.0f, 200.0f, 0.025f);
        },
        Color::Rgb(150, 110, 70));
    c.outline([](Vector2 p) { return Circle(p, {0.45f, 0.6f}, 0.32f); }, 0.03f, kInk);
    c.paint(
        [](Vector2 p) {
          return Circle(p, {0.45f, 0.6f}, 0.32f);
        },
        Vertical(Color::Rgb(90, 96, 110), Color::Rgb(30, 32, 40), 0.3f, 0.9f));
    c.paint([](Vector2 p) { return Box(p, {0.62f, 0.32f}, {0.07f, 0.05f}, 0.02f); }, Color::Rgb(70, 74, 84));
    c.paint([](Vector2 p) { return Circle(p, {0.36f, 0.5f}, 0.07f); }, Color{1.0f, 1.0f, 1.0f, 0.3f});
    c.paint([](Vector2 p) { return Circle(p, {0.8f, 0.15f}, 0.1f); }, Color::Rgb(255, 170, 40));
    c.paint([](Vector2 p) { return Circle(p, {0.8f, 0.15f}, 0.05f); }, Color::Rgb(255, 245, 170));
  });
}

// A land mine: a low dome on a ring of studs with a red light.
std::shared_ptr<const ImageRGBA> SpellIcons::Mine(int size) {
  return Cached("mine", size, [](IconCanvas& c) {
    for (int i = 0; i < 8; ++i) {
      // A stud reaches from 0.29 to 0.43 from the centre. The dome, with radius 0.32, is painted
      // later and hides the inner 0.03, so the studs seem to come from under it.
      const Vector2 stud = Polar({0.5f, 0.56f}, 0.36f, 45.0f * static_cast<float>(i));
      c.outline([stud](Vector2 p) { return Circle(p, stud, 0.07f); }, 0.02f, kInk);
      c.paint([stud](Vector2 p) { return Circle(p, stud, 0.07f); }, Color::Rgb(150, 156, 160));
    }
    c.outline([](Vector2 p) { return Circle(p, {0.5f, 0.56f}, 0.32f); }, 0.03f, kInk);
    c.paint(
        [](Vector2 p) {
          return Circle(p, {0.5f, 0.56f}, 0.32f);
        },
        Vertical(Color::Rgb(140, 150, 110), Color::Rgb(70, 78, 50), 0.25f, 0.88f));
    c.paint([](Vector2 p) { return Circle(p, {0.5f, 0.56f}, 0.1f); }, Color::Rgb(230, 40, 30));
    c.paint([](Vector2 p) { return Circle(p, {0.47f, 0.53f}, 0.035f); }, Color::Rgb(255, 190, 170));
  });
}

// A six-armed snowflake.
std::shared_ptr<const ImageRGBA> SpellIcons::Ice(int size) {
  return Cached("ice", size, [](IconCanvas& c) {
    const Vector2 centre(0.5f, 0.5f);
    // Hub, arms and forks are joined into one shape, so the outline runs round the whole flake and
    // not across the joints.
    auto flake = [centre](Vector2 p) {
      float d = Circle(p, centre, 0.08f);
      for (int i = 0; i < 6; ++i) {
        const float a = 90.0f + 60.0f * static_cast<float>(i);
        d = Union(d, Segment(p, centre, Polar(centre, 0.42f, a), 0.035f));
        // Each fork leaves its arm 0.26 from the centre, and its two branches turn 45 degrees to
        // either side of the arm's own direction.
        const Vector2 fork = Polar(centre, 0.26f, a);
        d = Union(d, Segment(p, fork, Polar(fork, 0.13f, a + 45.0f), 0.028f));
        d = Union(d, Segment(p, fork, Polar(fork, 0.13f, a - 45.0f), 0.028f));
      }
      return d;
    };
    c.outline(flake, 0.03f, Color::Rgb(20, 70, 130));
    c.paint(flake, Vertical(Color::Rgb(240, 252, 255), Color::Rgb(130, 210, 255), 0.1f, 0.9f));
  });
}

// A round flask of bubbling green poison.
std::shared_ptr<const ImageRGBA> SpellIcons::Poison(int size) {
  return Cached("poison", size, [](IconCanvas& c) {
    auto flask = [](Vector2 p) {
      return Union(Circle(p, {0.5f, 0.64f}, 0.28f), Box(p, {0.5f, 0.26f}, {0.09f, 0.14f}, 0.02f));
    };
    c.outline(flask, 0.03f, kInk);
    c.paint(flask, Color::Rgb(220, 236, 240, 230));
    c.paint(
        [](Vector2 p) {
          // Distances are negative inside a shape, so 0.56 - p.y keeps what lies below height
          // 0.56: 0.7 gives -0.14, inside, and 0.5 gives 0.06, outside. The liquid's radius of
          // 0.24 against the flask's 0.28 leaves a rim of glass.
          return Intersect(Circle(p, {0.5f, 0.64f}, 0.24f), 0.56f - p.y);
        },
        Vertical(Color::Rgb(150, 240, 80), Color::Rgb(40, 150, 40), 0.55f, 0.9f));
    c.paint([](Vector2 p) { return Box(p, {0.5f, 0.11f}, {0.12f, 0.05f}, 0.02f); }, Color::Rgb(150, 100, 60));
    // Both bubbles sit above the liquid's surface at 0.56, as if rising from it.
    c.paint([](Vector2 p) { return Circle(p, {0.42f, 0.45f}, 0.045f); }, Color::Rgb(150, 240, 80));
    c.paint([](Vector2 p) { return Circle(p, {0.58f, 0.36f}, 0.03f); }, Color::Rgb(150, 240, 80));
  });
}

// A golden die face with a purple question mark.
std::shared_ptr<const ImageRGBA> SpellIcons::Wheel(int size) {
  return Cached("wheel", size, [](IconCanvas& c) {
    auto die = [](Vector2 p) { return Box(p, {0.5f, 0.5f}, {0.38f, 0.38f}, 0.1f); };
    c.outline(die, 0.03f, kInk);
    c.paint(die, Vertical(Color::Rgb(255, 236, 120), Color::Rgb(240, 160, 30), 0.1f, 0.9f));
    auto mark = [](Vector2 p) {
      // A hook, a short stem and a dot make up the mark. Joining them lets one outline and one
      // paint call cover all three, though the dot stands apart.
      return Union(Union(Arc(p, {0.5f, 0.38f}, 0.13f, -70.0f, 190.0f, 0.05f),
                         Segment(p, {0.55f, 0.5f}, {0.5f, 0.58f}, 0.05f)),
                   Circle(p, {0.5f, 0.74f}, 0.055f));
    };
    c.outline(mark, 0.02f, Color::Rgb(120, 60, 10));
    c.paint(mark, Color::Rgb(120, 40, 150));
  });
}

}  // namespace rp

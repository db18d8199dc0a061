/*
 * Checks the triangles that screen overlays and 3D lines are turned into, with no graphics device
 * involved. Overlay tests build quads into an OverlayGeometry, then measure the vertex list and
 * the runs that split it by image; line tests let LineGeometry::Append fill a vertex list and
 * inspect the piece count, lengths and widths. Both kinds of output are read as plain triangle
 * lists, so the helpers work from the order of the vertices alone. Expected numbers are worked out
 * by hand from a few fixed shapes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/LineGeometry.h"
#include "engine/render/OverlayGeometry.h"

namespace rp {
namespace {

// Takes three vertices per triangle and half the absolute cross product of two edges, so winding
// does not matter. Overlapping triangles count twice, which lets a share above 1 reveal them.
double Area(const std::vector<OverlayVertex>& v) {
  double area = 0.0;
  for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
    const Vector2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
    area += 0.5 * std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
  }
  return area;
}

// Spans x 100 to 300 and y 50 to 130, with y growing downwards, so the centre is (200, 90) and the
// full area 16000. The limits in the fill and rotation tests are derived from these numbers.
ScreenQuad Quad(FillMethod fill, float amount, bool clockwise = true) {
  ScreenQuad q;
  q.x = 100;
  q.y = 50;
  q.width = 200;
  q.height = 80;
  q.fill = fill;
  q.fillAmount = amount;
  q.fillClockwise = clockwise;
  return q;
}

TEST(OverlayGeometryTest, RadialFillsCoverTheirShareOfTheRectangleFromTheTop) {
  for (float amount : {0.05f, 0.125f, 0.25f, 0.4f, 0.5f, 0.75f, 0.9f, 1.0f}) {
    for (bool clockwise : {true, false}) {
      OverlayGeometry g;
      g.build({Quad(FillMethod::Radial360, amount, clockwise)});
      const double share = Area(g.vertices()) / (200.0 * 80.0);
      // A radial sweep over a rectangle is not a share of the area in general; it is at the quarters.
      if (std::fmod(amount, 0.25f) == 0.0f) {
        // Reached for 0.25, 0.5, 0.75 and 1.0, which binary floats hold exactly, so their
        // remainder is exactly zero.
        EXPECT_NEAR(share, amount, 1e-4) << amount;
      }
      EXPECT_GT(share, 0.0);
      EXPECT_LE(share, 1.0 + 1e-6);
      // The first sliver starts at the top centre and turns the chosen way.
      if (amount <= 0.125f) {
        // Up to an eighth of a turn the sweep stays in one upper quarter: right of x = 200 when
        // clockwise, left of it otherwise, and not below y = 90.
        for (const OverlayVertex& v : g.vertices()) {
          EXPECT_LE(v.position.y, 90.0f + 1e-3f);
          if (clockwise) {
            EXPECT_GE(v.position.x, 200.0f - 1e-3f);
          } else {
            EXPECT_LE(v.position.x, 200.0f + 1e-3f);
          }
        }
      }
    }
  }
}

TEST(OverlayGeometryTest, HorizontalFillsKeepTheLeftPartAndItsPartOfTheImage) {
  OverlayGeometry g;
  ScreenQuad q = Quad(FillMethod::Horizontal, 0.3f);
  // The image part runs from u = 0.2 to 0.6, a width of 0.4. A fill of 0.3 must therefore end at u
  // = 0.2 + 0.3 * 0.4 = 0.32, cutting the picture instead of squeezing it.
  q.uv = Vector4(0.2f, 0.0f, 0.6f, 1.0f);
  g.build({q});
  EXPECT_NEAR(Area(g.vertices()), 0.3 * 200 * 80, 1e-3);
  for (const OverlayVertex& v : g.vertices()) {
    EXPECT_LE(v.position.x, 160.0f + 1e-3f);
    EXPECT_LE(v.uv.x, 0.2f + 0.3f * 0.4f + 1e-5f);
  }
  // Out-of-range amounts are held to 0…1.
  g.build({Quad(FillMethod::Horizontal, 3.0f), Quad(FillMethod::Horizontal, -1.0f)});
  // The amount 3 counts as 1 and gives 16000, while -1 counts as 0 and adds nothing. The sum also
  // shows that build replaces the geometry of the call before.
  EXPECT_NEAR(Area(g.vertices()), 200 * 80, 1e-3);
}

TEST(OverlayGeometryTest, RotationTurnsCounterClockwiseAboutTheCentre) {
  OverlayGeometry g;
  ScreenQuad q = Quad(FillMethod::Horizontal, 0.5f);  // the left half
  q.rotationDegrees = 90.0f;
  g.build({q});
  EXPECT_NEAR(Area(g.vertices()), 0.5 * 200 * 80, 1e-2);
  // Turned a quarter counter-clockwise on screen, the left half lies below the centre.
  for (const OverlayVertex& v : g.vertices()) EXPECT_GE(v.position.y, 90.0f - 1e-3f);
}

TEST(OverlayGeometryTest, ConsecutiveQuadsOfOneImageShareARun) {
  auto a = std::make_shared<ImageRGBA>();
  a->width = a->height = 1;
  a->pixels = {1, 2, 3, 4};
  ScreenQuad plain = Quad(FillMethod::None, 1.0f);
  ScreenQuad textured = plain;
  textured.image = a;
  ScreenQuad empty = plain;
  empty.width = 0;
  OverlayGeometry g;
  // Each drawn quad gives six vertices, and the one without width gives none. The last textured
  // quad lies over the plain ones, so it cannot go back into the first run and opens a third at 12
  // + 12 = 24.
  g.build({textured, textured, plain, plain, empty, textured});
  ASSERT_EQ(g.runs().size(), 3u);
  EXPECT_EQ(g.runs()[0].image, a.get());
  EXPECT_EQ(g.runs()[0].count, 12u);
  EXPECT_EQ(g.runs()[1].image, nullptr);
  EXPECT_EQ(g.runs()[1].count, 12u);
  EXPECT_EQ(g.runs()[2].first, 24u);
}

// A picture of one pixel, drawn as a 10×10 quad at (x, y).
ScreenQuad Placed(const std::shared_ptr<ImageRGBA>& image, float x, float y) {
  ScreenQuad q;
  q.x = x;
  q.y = y;
  q.width = q.height = 10;
  q.image = image;
  return q;
}

TEST(OverlayGeometryTest, AQuadJoinsAnEarlierRunOfItsImageOnlyWhenNothingSinceCoversIt) {
  auto a = std::make_shared<ImageRGBA>();
  auto b = std::make_shared<ImageRGBA>();
  struct Case {
    const char* what;
    std::vector<ScreenQuad> quads;
    std::vector<const ImageRGBA*> runs;
  };
  // In the second case b covers 100 to 110 and the last a starts at 105, so moving that a forward
  // would put it under b. In the fourth, b overlaps only the first a, and that order is unchanged
  // by the join.
  const std::vector<Case> cases = {
      {"apart: the second a joins the first",
       {Placed(a, 0, 0), Placed(b, 50, 0), Placed(a, 100, 0)},
       {a.get(), b.get()}},
      {"b over the second a: drawn in order",
       {Placed(a, 0, 0), Placed(b, 100, 0), Placed(a, 105, 5)},
       {a.get(), b.get(), a.get()}},
      {"edges touching share no pixel",
       {Placed(a, 0, 0), Placed(b, 10, 0), Placed(a, 20, 0)},
       {a.get(), b.get()}},
      {"b over the first a still lets the second a join it",
       {Placed(a, 0, 0), Placed(b, 5, 5), Placed(a, 100, 0)},
       {a.get(), b.get()}},
  };
  for (const Case& c : cases) {
    OverlayGeometry g;
    g.build(c.quads);
    std::vector<const ImageRGBA*> runs;
    std::size_t vertices = 0;
    for (const OverlayRun& r : g.runs()) {
      runs.push_back(r.image);
      // Runs must follow each other without gaps, even when a late quad was put into an earlier
      // run.
      EXPECT_EQ(r.first, vertices) << c.what;
      vertices += r.count;
    }
    EXPECT_EQ(runs, c.runs) << c.what;
    EXPECT_EQ(vertices, g.vertices().size()) << c.what;
  }
}

// A piece is six vertices, where 0 to 1 goes across the ribbon and 1 to 2 along it, so the second
// edge gives the length.
float DrawnLength(const std::vector<ColorVertex>& v) {
  float length = 0.0f;
  for (std::size_t i = 0; i + 5 < v.size(); i += 6)
    length += glm::length(v[i + 2].position - v[i + 1].position);
  return length;
}

TEST(LineGeometryTest, DashesFollowThePatternAlongTheWholeLine) {
  std::vector<ColorVertex> out;
  LineGeometry::Style style;
  style.style = LineStyle::Dashed;
  style.dashLength = 0.5f;
  style.gapLength = 0.25f;
  // 3 units in two segments, the bend inside the second dash.
  const int pieces =
      LineGeometry::Append({Vector3(0), Vector3(1, 0, 0), Vector3(1, 2, 0)}, style, Vector3(0, 0, -5), out);
  // Dashes at 0–0.5, 0.75–1.25 (split at the bend), 1.5–2, 2.25–2.75.
  EXPECT_EQ(pieces, 5);
  // 0.5 + 0.25 + 0.25 + 0.5 + 0.5 = 2. The pattern repeats every 0.75 and does not restart at the
  // bend.
  EXPECT_NEAR(DrawnLength(out), 2.0f, 1e-4f);
  EXPECT_EQ(out.size(), 5u * 6u);
}

TEST(LineGeometryTest, RibbonsFaceTheCameraWithTheirWidth) {
  std::vector<ColorVertex> out;
  LineGeometry::Style style;
  style.width = 0.4f;
  LineGeometry::Append({Vector3(0), Vector3(2, 0, 0)}, style, Vector3(1, 0, -5), out);
  ASSERT_EQ(out.size(), 6u);
  // Seen from −z the ribbon spreads in y, its width across.
  EXPECT_NEAR(std::abs(out[1].position.y - out[0].position.y), 0.4f, 1e-5f);
  EXPECT_NEAR(out[1].position.z - out[0].position.z, 0.0f, 1e-5f);
}

TEST(LineGeometryTest, DegenerateLinesDrawNothingAndTinyDashesAreBounded) {
  std::vector<ColorVertex> out;
  LineGeometry::Style style;
  EXPECT_EQ(LineGeometry::Append({Vector3(1)}, style, Vector3(0, 0, -5), out), 0);
  EXPECT_EQ(LineGeometry::Append({Vector3(1), Vector3(1)}, style, Vector3(0, 0, -5), out), 0);
  style.width = 0.0f;
  EXPECT_EQ(LineGeometry::Append({Vector3(0), Vector3(1, 0, 0)}, style, Vector3(0, 0, -5), out), 0);
  style.width = 0.1f;
  style.style = LineStyle::Dashed;
  style.dashLength = 0.0f;
  style.gapLength = 1e-9f;
  // Uncapped, 1000 units at a period of 1e-9 would ask for about 1e12 dashes.
  EXPECT_LE(LineGeometry::Append({Vector3(0), Vector3(1000, 0, 0)}, style, Vector3(0, 0, -5), out), 20001);
}

}  // namespace
}  // namespace rp

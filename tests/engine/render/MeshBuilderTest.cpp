/*
 * Checks generated meshes by geometry instead of by listing their vertices. Solids are measured
 * with three helpers: signed volume for the winding and size, edge pairing for holes, and a
 * comparison of normals for flat shading. A table of shapes runs through one parameterised test,
 * and separate tests cover flat shapes, height functions, bad sizes and the Mesh class itself. The
 * helpers read indices in groups of three and expect these to be valid.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>

#include "engine/render/MeshBuilder.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

constexpr float kPi = 3.14159265358979f;

// Volume by the divergence theorem: positive only when every face winds clockwise seen from outside,
// which is the renderer's front-face rule.
float SignedVolume(const Mesh& mesh) {
  double v = 0.0;
  const auto& vs = mesh.vertices();
  const auto& is = mesh.indices();
  // Testing i + 2 against the size skips an incomplete last triangle and copes with an empty list,
  // where size() − 2 would wrap around.
  for (std::size_t i = 0; i + 2 < is.size(); i += 3) {
    const Vector3 a = vs[is[i]].position, b = vs[is[i + 1]].position, c = vs[is[i + 2]].position;
    // Each triangle adds the signed volume of the tetrahedron it forms with the origin. On a
    // closed mesh the parts outside the solid cancel, so the shape may lie anywhere, but one
    // inverted face changes the sum.
    v += glm::dot(a, glm::cross(b, c)) / 6.0;
  }
  return static_cast<float>(v);
}

// Every edge, taken between corners at the same place, is used once in each direction: no holes.
bool Closed(const Mesh& mesh) {
  // Flat shading stores a corner once per face, so corners are matched by place and not by index.
  // Rounding to 1/10000 makes 0.5 and 0.50001 the same key, 5000.
  auto key = [](const Vector3& p) {
    return std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f));
  };
  using Key = decltype(key(Vector3()));
  std::map<std::pair<Key, Key>, int> edges;
  const auto& vs = mesh.vertices();
  const auto& is = mesh.indices();
  for (std::size_t i = 0; i + 2 < is.size(); i += 3) {
    for (int e = 0; e < 3; ++e) {
      const Key from = key(vs[is[i + e]].position);
      // The remainder closes the triangle: its edges run 0→1, 1→2 and 2→0.
      const Key to = key(vs[is[i + (e + 1) % 3]].position);
      edges[{from, to}] += 1;
    }
  }
  for (const auto& [edge, count] : edges) {
    // Two neighbours with the same winding cross their shared edge in opposite directions. A
    // missing reverse means a hole, and a count of 2 means a doubled or flipped face. A mesh
    // without triangles passes, so callers check the triangle count first.
    auto reverse = edges.find({edge.second, edge.first});
    if (count != 1 || reverse == edges.end() || reverse->second != 1) return false;
  }
  return true;
}

// Each corner's normal is its face's, of unit length, on the side the face is seen from.
bool FlatNormalsFaceOut(const Mesh& mesh) {
  const auto& vs = mesh.vertices();
  const auto& is = mesh.indices();
  for (std::size_t i = 0; i + 2 < is.size(); i += 3) {
    const Vertex &a = vs[is[i]], &b = vs[is[i + 1]], &c = vs[is[i + 2]];
    const Vector3 face = glm::normalize(glm::cross(b.position - a.position, c.position - a.position));
    for (const Vertex* v : {&a, &b, &c}) {
      // A dot product of 0.999 allows about 2.6° between the stored normal and the face, enough
      // for rounding but not for normals smoothed across faces.
      if (std::abs(glm::length(v->normal) - 1.0f) > 1e-3f || glm::dot(v->normal, face) < 0.999f) return false;
    }
  }
  return true;
}

// Volume of a prism whose base is a regular n-gon with its corners at radius r. Prism(8, 1, 2) is
// 4 × sin 45° × 2 ≈ 5.657, less than the true cylinder's 6.283. A pyramid on the same base has a
// third of it.
float Prism(int n, float r, float h) {
  return 0.5f * n * std::sin(2.0f * kPi / n) * r * r * h;
}

// The mesh is described by a function and not built in the table, because the table is filled when
// the tests are registered, before the fixture's world exists.
struct SolidCase {
  const char* name;
  std::function<std::shared_ptr<Mesh>()> build;
  float volumeLow;
  float volumeHigh;
};

class SolidTest : public ::testing::TestWithParam<SolidCase> {
 protected:
  test::TestWorld world;  // the builders log through the engine's log
};

TEST_P(SolidTest, IsClosedWithOutwardFlatFacesAndTheRightVolume) {
  const auto mesh = GetParam().build();
  ASSERT_GT(mesh->triangleCount(), 0u);
  EXPECT_TRUE(Closed(*mesh));
  EXPECT_TRUE(FlatNormalsFaceOut(*mesh));
  const float v = SignedVolume(*mesh);
  EXPECT_GE(v, GetParam().volumeLow);
  EXPECT_LE(v, GetParam().volumeHigh);
}

// Shapes with flat sides get an almost exact range. Round ones have their corners on the true
// surface and so enclose less: the upper limit is the ideal volume, such as 4π/3 ≈ 4.18879 for the
// unit sphere, and the lower one allows for the coarse facets.
INSTANTIATE_TEST_SUITE_P(
    Shapes, SolidTest,
    ::testing::Values(
        SolidCase{"Box",
                  [] {
                    return MeshBuilder::Box({2, 3, 4});
                  },
                  23.999f, 24.001f},
        SolidCase{"Cylinder", [] { return MeshBuilder::Cylinder(1, 2, 8); }, Prism(8, 1, 2) - 1e-3f,
                  Prism(8, 1, 2) + 1e-3f},
        SolidCase{"Cone", [] { return MeshBuilder::Cone(1, 3, 6); }, Prism(6, 1, 3) / 3 - 1e-3f,
                  Prism(6, 1, 3) / 3 + 1e-3f},
        SolidCase{"TaperedCylinder", [] { return MeshBuilder::TaperedCylinder(1, 0.5f, 2, 12); }, 3.0f,
                  3.67f},
        SolidCase{"Sphere", [] { return MeshBuilder::Sphere(1, 8, 6); }, 0.7f * 4.18879f, 4.18879f},
        SolidCase{"Icosphere", [] { return MeshBuilder::Icosphere(1, 2); }, 0.95f * 4.18879f, 4.18879f},
        SolidCase{"Capsule", [] { return MeshBuilder::Capsule(0.5f, 2, 10, 3); },
                  0.85f * (kPi * 0.25f * 1.0f + 4.0f / 3.0f * kPi * 0.125f),
                  kPi * 0.25f + 4.0f / 3.0f * kPi * 0.125f},
        SolidCase{"Wedge",
                  [] {
                    return MeshBuilder::Wedge({2, 1, 3});
                  },
                  2.999f, 3.001f},
        SolidCase{"Roof",
                  [] {
                    return MeshBuilder::Roof({2, 1, 3});
                  },
                  2.999f, 3.001f},
        SolidCase{"Torus", [] { return MeshBuilder::Torus(2, 0.5f, 24, 8); },
                  0.85f * 2 * kPi* kPi * 2 * 0.25f, 2 * kPi* kPi * 2 * 0.25f},
        SolidCase{"Roughened", [] { return MeshBuilder::Roughen(*MeshBuilder::Icosphere(1, 1), 0.1f, 5); },
                  2.5f, 5.5f},
        SolidCase{"CombinedWithAMirror",
                  [] {
                    // The second box is scaled by (−1, 2, 1), so the volumes are 1 + 2 = 3. A
                    // negative scale turns the winding inside out; unless Combine turns it back,
                    // the sum would be 1 − 2 = −1.
                    auto box = MeshBuilder::Box();
                    return MeshBuilder::Combine(
                        {{box, MeshBuilder::Place({-2, 0, 0})},
                         {box, MeshBuilder::Place({2, 0, 0}, {0, 30, 0}, {-1, 2, 1})}});
                  },
                  2.999f, 3.001f}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(MeshBuilderTest, FlatShapesFaceUp) {
  test::TestWorld world;
  for (const auto& mesh :
       {MeshBuilder::Plane(4, 2, 3, 2), MeshBuilder::Disc(1, 12), MeshBuilder::Ring(0.8f, 1, 16)}) {
    ASSERT_GT(mesh->triangleCount(), 0u);
    EXPECT_TRUE(FlatNormalsFaceOut(*mesh));
    for (const Vertex& v : mesh->vertices()) EXPECT_GT(v.normal.y, 0.999f);
  }
  // 64 segments bring the area to about 1.129 against the ideal 1.131, within the tolerance of
  // 0.01. The 16 segments used above would give about 1.102 and miss it.
  const auto ring = MeshBuilder::Ring(0.8f, 1.0f, 64);
  double area = 0.0;
  for (std::size_t i = 0; i < ring->indices().size(); i += 3) {
    const auto& vs = ring->vertices();
    const Vector3 a = vs[ring->indices()[i]].position, b = vs[ring->indices()[i + 1]].position,
                  c = vs[ring->indices()[i + 2]].position;
    area += 0.5 * glm::length(glm::cross(b - a, c - a));
  }
  EXPECT_NEAR(area, kPi * (1.0 - 0.64), 0.01);
}

TEST(MeshBuilderTest, TheHeightOfAPlaneFollowsItsFunctionAndStaysFacingUp) {
  test::TestWorld world;
  const auto hill = MeshBuilder::Plane(10, 10, 10, 10, [](float x, float z) { return 0.3f * (x + z); });
  for (const Vertex& v : hill->vertices()) {
    EXPECT_NEAR(v.position.y, 0.3f * (v.position.x + v.position.z), 1e-4f);
    EXPECT_GT(v.normal.y, 0.0f);
  }
  // The plane is centred on the origin, so its highest corner is at (5, 5), where 0.3 × 10 = 3.
  EXPECT_NEAR(hill->bounds().max.y, 3.0f, 1e-4f);
}

TEST(MeshBuilderTest, BadSizesAreReplacedWithALogLine) {
  test::TestWorld world;
  test::LogCapture log;
  // Both arguments are unusable. The result still has to be a disc: three segments, the fewest
  // that enclose an area, and a radius of at most 1.
  const auto disc = MeshBuilder::Disc(-1.0f, 1);
  EXPECT_TRUE(log.contains("MeshBuilder"));
  EXPECT_EQ(disc->triangleCount(), 3u);
  for (const Vertex& v : disc->vertices()) EXPECT_LE(glm::length(v.position), 1.0f + 1e-5f);
}

TEST(MeshTest, TrianglesWithMissingCornersAreDroppedWithALogLine) {
  test::TestWorld world;
  test::LogCapture log;
  // With three vertices, the triangle 0, 1, 2 is kept, 0, 1, 7 names a corner that does not exist,
  // and the last 2 is left without partners.
  Mesh mesh({{}, {}, {}}, {0, 1, 2, 0, 1, 7, 2});
  EXPECT_EQ(mesh.triangleCount(), 1u);
  EXPECT_TRUE(log.contains("Mesh"));
}

TEST(MeshTest, ACopyIsANewMeshForTheGpu) {
  const auto box = MeshBuilder::Box();
  Mesh copy(*box);
  EXPECT_NE(copy.id(), box->id());
  EXPECT_EQ(copy.vertices().size(), box->vertices().size());
  const auto before = copy.version();
  // The same data is set again, so the version has to change on every setData and not just when
  // the contents differ.
  copy.setData(copy.vertices(), copy.indices());
  EXPECT_NE(copy.version(), before);
}

}  // namespace
}  // namespace rp

/*
 * Generates flat-shaded meshes from a few dimensions. The basic shapes feed triangles to Faces,
 * which turns each one outward, gives it its own corners and normal, and finally hands the arrays
 * to a Mesh. Round bodies describe a profile that Lathe turns about the y axis, with Cap closing
 * open ends. Combine and Roughen work on finished meshes and return new ones, leaving their
 * sources as they were. Most bad sizes and counts are replaced by usable values with a warning, so
 * a shape is still returned.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/log/Debug.h"

namespace rp {

namespace {

constexpr float kPi = 3.14159265358979f;

// Guards the counts that later divide angles and lengths; a value that is too small is raised to
// the minimum, so 2 segments with a minimum of 3 become 3.
int AtLeast(int value, int minimum, const char* what) {
  if (value >= minimum) return value;
  Debug::LogWarning(std::string("MeshBuilder: ") + what + " below " + std::to_string(minimum) + " reads as " +
                    std::to_string(minimum));
  return minimum;
}

// NaN fails the comparison and infinity fails the finite test, so both read as 1. A negative size
// also becomes 1, not its absolute value.
float Positive(float value, const char* what) {
  if (value > 0.0f && std::isfinite(value)) return value;
  Debug::LogWarning(std::string("MeshBuilder: ") + what + " must be positive; 1 is used");
  return 1.0f;
}

// Flat faces, each with its own corners. A face is wound so that it turns clockwise seen from the
// side away from `inside` (a point inside the body, or any point behind the face).
class Faces {
 public:
  // The cross product of two edges gives the face direction, and its sign against the line from
  // inside to the triangle's middle tells whether it points outward. For the top of a box with
  // half size 1, corners (-1,1,-1), (1,1,-1), (1,1,1) give (0,-4,0), which points down, so b and c
  // trade places and the normal becomes up. The texture coordinates have to be swapped with their
  // corners. Callers may therefore list corners either way round, but inside must lie behind the
  // face.
  void triangle(Vector3 a, Vector3 b, Vector3 c, const Vector3& inside, Vector2 ua = {}, Vector2 ub = {},
                Vector2 uc = {}) {
    Vector3 n = glm::cross(b - a, c - a);
    const float length = glm::length(n);
    if (length < 1e-9f) return;  // a corner of a pole or tip: no area
    if (glm::dot(n, (a + b + c) / 3.0f - inside) < 0.0f) {
      std::swap(b, c);
      std::swap(ub, uc);
      n = -n;
    }
    n /= length;
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.push_back({a, n, ua});
    vertices_.push_back({b, n, ub});
    vertices_.push_back({c, n, uc});
    indices_.insert(indices_.end(), {base, base + 1, base + 2});
  }

  // Corners a, b, c, d in order around the quad, either way round.
  void quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Vector3& inside,
            Vector2 ua = {0, 1}, Vector2 ub = {1, 1}, Vector2 uc = {1, 0}, Vector2 ud = {0, 0}) {
    // The quad is split along a to c, and each half gets its own normal, so a bent quad shows a
    // crease there. A full quad costs six vertices.
    triangle(a, b, c, inside, ua, ub, uc);
    triangle(a, c, d, inside, ua, uc, ud);
  }

  // Moves the arrays out and leaves this object empty, so it is called once, after the last face.
  std::shared_ptr<Mesh> mesh() { return std::make_shared<Mesh>(std::move(vertices_), std::move(indices_)); }

 private:
  std::vector<Vertex> vertices_;
  std::vector<std::uint32_t> indices_;
};

// Turns a profile of (radius, height) points about the y axis. Each band's outward side is found from
// the nearest point of the axis between `coreLow` and `coreHigh`.
void Lathe(Faces& faces, std::vector<Vector2> profile, int segments, float coreLow, float coreHigh) {
  // sin(π) is not quite 0: snap the poles onto the axis so that their faces meet there.
  for (Vector2& p : profile) {
    if (std::abs(p.x) < 1e-5f) p.x = 0.0f;
  }
  for (int i = 0; i < segments; ++i) {
    const float a0 = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    // The last segment ends at a full turn instead of reusing angle 0, and u likewise reaches 1,
    // so the texture does not run backwards across the seam.
    const float a1 = 2.0f * kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
    const float u0 = static_cast<float>(i) / static_cast<float>(segments);
    const float u1 = static_cast<float>(i + 1) / static_cast<float>(segments);
    // Each pair of neighbouring profile points makes one band. Where a point lies on the axis, two
    // corners of the quad coincide and triangle drops the empty half, leaving a single triangle
    // per segment at a pole or tip.
    for (std::size_t k = 0; k + 1 < profile.size(); ++k) {
      const Vector2 p = profile[k];
      const Vector2 q = profile[k + 1];
      const Vector3 a(p.x * std::cos(a0), p.y, p.x * std::sin(a0));
      const Vector3 b(p.x * std::cos(a1), p.y, p.x * std::sin(a1));
      const Vector3 c(q.x * std::cos(a1), q.y, q.x * std::sin(a1));
      const Vector3 d(q.x * std::cos(a0), q.y, q.x * std::sin(a0));
      // v follows the position in the profile, not the height: with five points the bands start at
      // 1, 0.75, 0.5 and 0.25. Profiles run from bottom to top, so the first point gets the lower
      // edge of the image.
      const float v0 = 1.0f - static_cast<float>(k) / static_cast<float>(profile.size() - 1);
      const float v1 = 1.0f - static_cast<float>(k + 1) / static_cast<float>(profile.size() - 1);
      const float midY = (p.y + q.y) * 0.5f;
      // In a capsule with a core from -0.5 to 0.5, a band at height -0.8 is judged from -0.5,
      // while a wall band at 0 is judged from its own height.
      const Vector3 inside(0.0f, std::clamp(midY, coreLow, coreHigh), 0.0f);
      faces.quad(a, b, c, d, inside, {u0, v0}, {u1, v0}, {u1, v1}, {u0, v1});
    }
  }
}

// A flat round cap at height y facing up (`up`) or down.
void Cap(Faces& faces, float radius, float y, int segments, bool up) {
  // Lets a cone pass its tip radius of 0 without adding a cap.
  if (radius <= 0.0f) return;
  const Vector3 center(0.0f, y, 0.0f);
  const Vector3 inside(0.0f, up ? y - 1.0f : y + 1.0f, 0.0f);
  for (int i = 0; i < segments; ++i) {
    const float a0 = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    const float a1 = 2.0f * kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
    const Vector3 p(radius * std::cos(a0), y, radius * std::sin(a0));
    const Vector3 q(radius * std::cos(a1), y, radius * std::sin(a1));
    // The cap shows the round part of the image around its middle. Its rim uses the same angles as
    // Lathe, so with equal segments the cap meets the wall.
    faces.triangle(center, p, q, inside, {0.5f, 0.5f},
                   {0.5f + 0.5f * std::cos(a0), 0.5f - 0.5f * std::sin(a0)},
                   {0.5f + 0.5f * std::cos(a1), 0.5f - 0.5f * std::sin(a1)});
  }
}

// A repeatable pseudo-random number in −1…1 for a place and a seed.
float Noise(std::int64_t x, std::int64_t y, std::int64_t z, std::uint32_t seed, int channel) {
  std::uint64_t h = 1469598103934665603ull ^ seed;
  // The channel is hashed along with the place, which gives one corner a different value for each
  // axis.
  for (std::int64_t v : {x, y, z, static_cast<std::int64_t>(channel)}) {
    h ^= static_cast<std::uint64_t>(v);
    h *= 1099511628211ull;
    h ^= h >> 29;
  }
  // The remainder runs from 0 to 20000, so 0 gives -1, 10000 gives 0 and 20000 gives 1.
  return static_cast<float>(h % 20001ull) / 10000.0f - 1.0f;
}

}  // namespace

std::shared_ptr<Mesh> MeshBuilder::Box(const Vector3& size) {
  // A negative size builds the same box as its positive counterpart, since only the half extents
  // matter.
  const Vector3 h = glm::abs(size) * 0.5f;
  Faces f;
  const Vector3 o(0.0f);
  auto p = [&](float x, float y, float z) { return Vector3(x * h.x, y * h.y, z * h.z); };
  // The side faces name their two bottom corners first, which matches the default texture
  // coordinates of quad and keeps the image upright. The origin serves as the inside point for all
  // six faces.
  f.quad(p(-1, -1, -1), p(1, -1, -1), p(1, 1, -1), p(-1, 1, -1), o);  // back (−z)
  f.quad(p(1, -1, 1), p(-1, -1, 1), p(-1, 1, 1), p(1, 1, 1), o);      // front (+z)
  f.quad(p(-1, -1, 1), p(-1, -1, -1), p(-1, 1, -1), p(-1, 1, 1), o);  // left (−x)
  f.quad(p(1, -1, -1), p(1, -1, 1), p(1, 1, 1), p(1, 1, -1), o);      // right (+x)
  f.quad(p(-1, 1, -1), p(1, 1, -1), p(1, 1, 1), p(-1, 1, 1), o);      // top
  f.quad(p(-1, -1, 1), p(1, -1, 1), p(1, -1, -1), p(-1, -1, -1), o);  // bottom
  return f.mesh();
}

std::shared_ptr<Mesh> MeshBuilder::Plane(float width, float depth, int cellsX, int cellsZ,
                                         const std::function<float(float, float)>& height) {
  width = Positive(width, "plane width");
  depth = Positive(depth, "plane depth");
  cellsX = AtLeast(cellsX, 1, "plane cells");
  cellsZ = AtLeast(cellsZ, 1, "plane cells");
  // Neighbouring cells compute a shared corner from the same indices, so their edges meet. With
  // width 10 and 5 cells, x runs -5, -3, -1, 1, 3, 5. The height function is called again for each
  // use of a corner, so it has to return the same value for the same place or the ground tears. An
  // empty function gives a flat plane.
  auto corner = [&](int i, int k) {
    const float x = -width * 0.5f + width * static_cast<float>(i) / static_cast<float>(cellsX);
    const float z = -depth * 0.5f + depth * static_cast<float>(k) / static_cast<float>(cellsZ);
    return Vector3(x, height ? height(x, z) : 0.0f, z);
  };
  // Height plays no part, so one image stretches over the whole plane, with its top edge at the +z
  // side.
  auto uv = [&](const Vector3& p) { return Vector2(p.x / width + 0.5f, 0.5f - p.z / depth); };
  Faces f;
  for (int k = 0; k < cellsZ; ++k) {
    for (int i = 0; i < cellsX; ++i) {
      const Vector3 a = corner(i, k), b = corner(i + 1, k), c = corner(i + 1, k + 1), d = corner(i, k + 1);
      // Below every triangle, so each faces up.
      const float low = std::min({a.y, b.y, c.y, d.y}) - 1000.0f;
      const Vector3 below((a.x + c.x) * 0.5f, low, (a.z + c.z) * 0.5f);
      // Alternating diagonals keep the facets of rough ground from lining up.
      if ((i + k) % 2 == 0) {
        f.triangle(a, b, c, below, uv(a), uv(b), uv(c));
        f.triangle(a, c, d, below, uv(a), uv(c), uv(d));
      } else {
        f.triangle(a, b, d, below, uv(a), uv(b), uv(d));
        f.triangle(b, c, d, below, uv(b), uv(c), uv(d));
      }
    }
  }
  return f.mesh();
}

std::shared_ptr<Mesh> MeshBuilder::Disc(float radius, int segments) {
  Faces f;
  // The disc has an upper face only; from below it shows just with a double-sided material.
  Cap(f, Positive(radius, "disc radius"), 0.0f, AtLeast(segments, 3, "disc segments"), true);
  return f.mesh();
}

std::shared_ptr<Mesh> MeshBuilder::Ring(float innerRadius, float outerRadius, int segments) {
  outerRadius = Positive(outerRadius, "ring radius");
  // Keeps some width in the ring: an inner radius of 3 with an outer radius of 2 becomes 1.998. At
  // 0 the inner corners coincide, half of each quad is dropped and a disc remains.
  innerRadius = std::clamp(innerRadius, 0.0f, outerRadius * 0.999f);
  segments = AtLeast(segments, 3, "ring segments");
  Faces f;
  const Vector3 below(0.0f, -1.0f, 0.0f);
  for (int i = 0; i < segments; ++i) {
    const float a0 = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    const float a1 = 2.0f * kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
    const Vector3 d0(std::cos(a0), 0.0f, std::sin(a0));
    const Vector3 d1(std::cos(a1), 0.0f, std::sin(a1));
    // With the default coordinates each segment shows the whole image, its lower edge at the inner
    // rim.
    f.quad(d0 * innerRadius, d1 * innerRadius, d1 * outerRadius, d0 * outerRadius, below);
  }
  return f.mesh();
}

std::shared_ptr<Mesh> MeshBuilder::Torus(float majorRadius, float minorRadius, int segments, int sides) {
  majorRadius = Positive(majorRadius, "torus radius");
  minorRadius = Positive(minorRadius, "torus thickness");
  segments = AtLeast(segments, 3, "torus segments");
  sides = AtLeast(sides, 3, "torus sides");
  // i goes around the ring and j around the tube. With radii 2 and 0.5, j = 0 lies 2.5 from the
  // axis, and half way round the tube it is 1.5.
  auto point = [&](int i, int j) {
    const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    const float b = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(sides);
    const Vector3 radial(std::cos(a), 0.0f, std::sin(a));
    return radial * (majorRadius + minorRadius * std::cos(b)) +
           Vector3(0.0f, minorRadius * std::sin(b), 0.0f);
  };
  Faces f;
  for (int i = 0; i < segments; ++i) {
    for (int j = 0; j < sides; ++j) {
      const Vector3 a = point(i, j), b = point(i + 1, j), c = point(i + 1, j + 1), d = point(i, j + 1);
      const Vector3 mid = (a + b + c + d) * 0.25f;
      const Vector3 flat(mid.x, 0.0f, mid.z);
      // The nearest point on the circle through the middle of the tube. The origin would not do as
      // the inside point, because the facets that face the hole would then be turned into the
      // tube. The length test avoids normalising a zero vector.
      const Vector3 core = glm::length(flat) > 0.0f ? glm::normalize(flat) * majorRadius : Vector3(0.0f);
      f.quad(a, b, c, d, core);
    }
  }
  return f.mesh();
}

std::shared_ptr<Mesh> MeshBuilder::TaperedCylinder(float bottomRadius, float topRadius, float height,
                                                   int segments) {
  height = Positive(height, "cylinder height");
  // One radius may be 0, which closes that end in a tip; negative values read as 0. Only when both
  // are 0 is there no body left, and then 0.5 is used for both.
  bottomRadius = std::max(bottomRadius, 0.0f);
  topRadius = std::max(topRadius, 0.0f);
  if (bottomRadius == 0.0f && topRadius == 0.0f) {
    Debug::LogWarning("MeshBuilder: a cylinder needs a radius; 0.5 is used");
    bottomRadius = topRadius = 0.5f;
  }
  segments = AtLeast(segments, 3, "cylinder segments");
  const float h = height * 0.5f;
  Faces f;
  // The wall is a single band, and the caps reuse its radii and segment count so that the rims
  // line up.
  Lathe(f, {{bottomRadius, -h}, {topRadius, h}}, segments, -h, h);
  Cap(f, bottomRadius, -h, segments, false);
  Cap(f, topRadius, h, segments, true);
  return f.mesh();
}

std::shared_ptr<Mesh> MeshBuilder::Cylinder(float radius, float height, int segments) {
  // A radius of 0 or less arrives as two zero radii, so the result has radius 0.5.
  return TaperedCylinder(radius, radius, height, segments);
}

std::shared_ptr<Mesh> MeshBuilder::Cone(float radius, float height, int segments) {
  // The radius is checked here first, so a bad one becomes 1 and does not reach the 0.5 fallback
  // for two zero radii.
  return TaperedCylinder(Positive(radius, "cone radius"), 0.0f, height, segments);
}

std::shared_ptr<Mesh> MeshBuilder::Sphere(float radius, int segments, int rings) {
  radius = Positive(radius, "sphere radius");
  segments = AtLeast(segments, 3, "sphere segments");
  // With one ring the profile would hold only the two poles and enclose nothing; two rings add the
  // equator.
  rings = AtLeast(rings, 2, "sphere rings");
  std::vector<Vector2> profile;
  for (int k = 0; k <= rings; ++k) {
    // The angle runs from the bottom pole to the top. Radius 1 with 4 rings gives about (0,-1),
    // (0.71,-0.71), (1,0), (0.71,0.71), (0,1), and Lathe snaps the last radius to exactly 0.
    const float t = kPi * static_cast<float>(k) / static_cast<float>(rings);
    profile.emplace_back(radius * std::sin(t), -radius * std::cos(t));
  }
  Faces f;
  Lathe(f, profile, segments, 0.0f, 0.0f);
  return f.mesh();
}

std::shared_ptr<Mesh> MeshBuilder::Icosphere(float radius, int subdivisions) {
  radius = Positive(radius, "sphere radius");
  // The triangle count grows fourfold per step: 20, 80, 320 and so on up to 20480 at 5, each with
  // three vertices of its own. The limit is applied without a warning.
  subdivisions = std::clamp(subdivisions, 0, 5);
  // The golden ratio, which makes the twelve points below the corners of a regular icosahedron.
  const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
  std::vector<Vector3> points = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                                 {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
  std::vector<std::array<Vector3, 3>> tris;
  const int faces[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                            {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                            {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                            {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
  for (const auto& face : faces) {
    tris.push_back(
        {glm::normalize(points[face[0]]), glm::normalize(points[face[1]]), glm::normalize(points[face[2]])});
  }
  for (int s = 0; s < subdivisions; ++s) {
    std::vector<std::array<Vector3, 3>> finer;
    for (const auto& [a, b, c] : tris) {
      // Normalising pushes each edge middle out to the unit sphere. Two triangles sharing an edge
      // add the same two corners, so they get the same middle and no crack opens.
      const Vector3 ab = glm::normalize(a + b), bc = glm::normalize(b + c), ca = glm::normalize(c + a);
      finer.push_back({a, ab, ca});
      finer.push_back({ab, b, bc});
      finer.push_back({ca, bc, c});
      finer.push_back({ab, bc, ca});
    }
    tris = std::move(finer);
  }
  Faces f;
  auto uv = [](const Vector3& n) {
    // Longitude gives u and height gives v, so the top of the sphere, with n.y = 1, maps to v = 0.
    return Vector2(0.5f + std::atan2(n.z, n.x) / (2.0f * kPi), 0.5f - n.y * 0.5f);
  };
  for (const auto& [a, b, c] : tris)
    f.triangle(a * radius, b * radius, c * radius, Vector3(0.0f), uv(a), uv(b), uv(c));
  return f.mesh();
}

std::shared_ptr<Mesh> MeshBuilder::Capsule(float radius, float height, int segments, int capRings) {
  radius = Positive(radius, "capsule radius");
  // The height includes both caps, so it cannot be less than the diameter; at radius 0.5, a height
  // of 0.6 is raised to 1 and the capsule becomes a sphere.
  height = std::max(Positive(height, "capsule height"), 2.0f * radius);
  segments = AtLeast(segments, 3, "capsule segments");
  capRings = AtLeast(capRings, 1, "capsule cap rings");
  // Half the length of the straight part, and never negative thanks to the limit above. Radius 0.5
  // and height 2 give 0.5.
  const float core = height * 0.5f - radius;
  std::vector<Vector2> profile;
  // The lower cap goes from the pole out to the wall and the upper one from the wall back to its
  // pole. The straight wall needs no points of its own: it is the band between the end of one half
  // and the start of the other.
  for (int k = 0; k <= capRings; ++k) {
    const float t = 0.5f * kPi * static_cast<float>(k) / static_cast<float>(capRings);
    profile.emplace_back(radius * std::sin(t), -core - radius * std::cos(t));
  }
  for (int k = 0; k <= capRings; ++k) {
    const float t = 0.5f * kPi * static_cast<float>(k) / static_cast<float>(capRings);
    profile.emplace_back(radius * std::cos(t), core + radius * std::sin(t));
  }
  Faces f;
  Lathe(f, profile, segments, -core, core);
  return f.mesh();
}

std::shared_ptr<Mesh> MeshBuilder::Wedge(const Vector3& size) {
  const Vector3 h = glm::abs(size) * 0.5f;
  // The middle of the triangular cross-section. The origin lies exactly on the slope, so it could
  // not tell the slope's outer side from its inner one.
  const Vector3 inside(0.0f, -h.y / 3.0f, -h.z / 3.0f);
  const Vector3 b0(-h.x, -h.y, -h.z), b1(h.x, -h.y, -h.z), b2(h.x, -h.y, h.z), b3(-h.x, -h.y, h.z);
  const Vector3 t0(-h.x, h.y, -h.z), t1(h.x, h.y, -h.z);
  Faces f;
  f.quad(b0, b1, b2, b3, inside);  // bottom
  f.quad(b0, b1, t1, t0, inside);  // back
  f.quad(t0, t1, b2, b3, inside);  // slope
  f.triangle(b0, t0, b3, inside, {1, 1}, {1, 0}, {0, 1});
  f.triangle(b1, t1, b2, inside, {0, 1}, {0, 0}, {1, 1});
  return f.mesh();
}

std::shared_ptr<Mesh> MeshBuilder::Roof(const Vector3& size) {
  const Vector3 h = glm::abs(size) * 0.5f;
  // The middle of the triangular cross-section; the ridge runs along z at x = 0, so only y is
  // shifted.
  const Vector3 inside(0.0f, -h.y / 3.0f, 0.0f);
  const Vector3 b0(-h.x, -h.y, -h.z), b1(h.x, -h.y, -h.z), b2(h.x, -h.y, h.z), b3(-h.x, -h.y, h.z);
  const Vector3 r0(0.0f, h.y, -h.z), r1(0.0f, h.y, h.z);
  Faces f;
  f.quad(b0, b1, b2, b3, inside);  // bottom
  f.quad(b0, r0, r1, b3, inside);  // left slope
  f.quad(b1, r0, r1, b2, inside);  // right slope
  f.triangle(b0, b1, r0, inside, {0, 1}, {1, 1}, {0.5f, 0});
  f.triangle(b3, b2, r1, inside, {0, 1}, {1, 1}, {0.5f, 0});
  return f.mesh();
}

std::shared_ptr<Mesh> MeshBuilder::Combine(const std::vector<Part>& parts) {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;
  for (const Part& part : parts) {
    if (!part.mesh) continue;
    // The inverse transpose keeps normals perpendicular under uneven scale. Stretching x by 2
    // turns the tangent (1,-1,0) into (2,-1,0), and the normal (1,1,0) becomes (0.5,1,0), which
    // still gives a dot product of 0.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(part.transform)));
    const bool mirrored = glm::determinant(glm::mat3(part.transform)) < 0.0f;
    // Part indices count from 0, so they are shifted past the vertices already collected; after a
    // full box of 36 vertices, index 0 becomes 36.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    // Taken by value because the part's mesh may be shared and must stay unchanged.
    for (Vertex v : part.mesh->vertices()) {
      v.position = Vector3(part.transform * Vector4(v.position, 1.0f));
      const Vector3 n = normalMatrix * v.normal;
      v.normal = glm::length(n) > 0.0f ? glm::normalize(n) : v.normal;
      vertices.push_back(v);
    }
    const auto& src = part.mesh->indices();
    for (std::size_t i = 0; i + 2 < src.size(); i += 3) {
      // A mirror turns clockwise into counter-clockwise: swap two corners back.
      if (mirrored) {
        indices.insert(indices.end(), {base + src[i], base + src[i + 2], base + src[i + 1]});
      } else {
        indices.insert(indices.end(), {base + src[i], base + src[i + 1], base + src[i + 2]});
      }
    }
  }
  return std::make_shared<Mesh>(std::move(vertices), std::move(indices));
}

std::shared_ptr<Mesh> MeshBuilder::Roughen(const Mesh& mesh, float amount, std::uint32_t seed) {
  std::vector<Vertex> vertices = mesh.vertices();
  constexpr float kGrid = 1e4f;  // corners closer than 0.1 mm count as one
  for (Vertex& v : vertices) {
    // Flat faces repeat their corners, so the offset depends on the rounded place and not on the
    // vertex number. Copies at the same place move together and the surface stays closed; 1.23456
    // becomes 12346.
    const auto x = static_cast<std::int64_t>(std::lround(v.position.x * kGrid));
    const auto y = static_cast<std::int64_t>(std::lround(v.position.y * kGrid));
    const auto z = static_cast<std::int64_t>(std::lround(v.position.z * kGrid));
    // Each axis moves by at most amount in either direction, so a corner can travel up to about
    // 1.73 times that far.
    v.position += Vector3(Noise(x, y, z, seed, 0), Noise(x, y, z, seed, 1), Noise(x, y, z, seed, 2)) * amount;
  }
  const auto& indices = mesh.indices();
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    Vertex& a = vertices[indices[i]];
    Vertex& b = vertices[indices[i + 1]];
    Vertex& c = vertices[indices[i + 2]];
    const Vector3 n = glm::cross(b.position - a.position, c.position - a.position);
    // Moving the corners tilts the faces, so the normals are taken again from the winding. A
    // triangle without area keeps its old normals. Where triangles share a vertex, the last one
    // sets its normal, so the source should have separate corners per face.
    if (glm::length(n) > 1e-12f) a.normal = b.normal = c.normal = glm::normalize(n);
  }
  return std::make_shared<Mesh>(std::move(vertices), indices);
}

Matrix4 MeshBuilder::Place(const Vector3& position, const Vector3& eulerDegrees, const Vector3& scale) {
  // The rightmost matrix acts first: scale, then rotation, then position. With scale 2, no
  // rotation and position (5,0,0), the point (1,0,0) lands at (7,0,0); the reverse order would
  // scale the position too and give 12.
  return glm::translate(Matrix4(1.0f), position) * glm::mat4_cast(math::Euler(eulerDegrees)) *
         glm::scale(Matrix4(1.0f), scale);
}

}  // namespace rp

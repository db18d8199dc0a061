/*
 * Builds flat quads along a polyline, each turned about its own axis to face the camera. Append
 * measures the line, settles the dash pattern and walks the segments; AppendPiece adds six
 * vertices for each solid segment or visible dash. Because the quads depend on the camera
 * position, they have to be rebuilt when it moves.
 */
#include "engine/render/LineGeometry.h"

#include <algorithm>
#include <cmath>

namespace rp {

namespace {
// More dashes than this on one line is a mistake (a dash length near 0); the pattern is stretched.
constexpr float kMaxDashes = 20000.0f;
// Keeps the dash, and with it the period that distances are divided by, above zero.
constexpr float kMinDash = 1e-3f;
}  // namespace

void LineGeometry::AppendPiece(const Vector3& from, const Vector3& to, const Style& style,
                               const Vector3& camera, std::vector<ColorVertex>& out) {
  const Vector3 along = to - from;
  const float length = glm::length(along);
  if (length < 1e-6f) return;
  const Vector3 dir = along / length;
  // Perpendicular to both the line and the view towards its middle, so the quad shows its full
  // width.
  Vector3 side = glm::cross(dir, camera - (from + to) * 0.5f);
  if (glm::length(side) < 1e-6f) {
    // Looking straight down the line: any perpendicular will do.
    side = glm::cross(dir, std::abs(dir.y) < 0.99f ? Vector3(0, 1, 0) : Vector3(1, 0, 0));
  }
  side = glm::normalize(side) * (style.width * 0.5f);
  const ColorVertex a{from - side, style.color};
  const ColorVertex b{from + side, style.color};
  const ColorVertex c{to + side, style.color};
  const ColorVertex d{to - side, style.color};
  out.insert(out.end(), {a, b, c, a, c, d});
}

int LineGeometry::Append(const std::vector<Vector3>& points, const Style& style,
                         const Vector3& cameraPosition, std::vector<ColorVertex>& out) {
  if (points.size() < 2 || style.width <= 0.0f) return 0;
  float total = 0.0f;
  for (std::size_t i = 1; i < points.size(); ++i) total += glm::length(points[i] - points[i - 1]);

  const bool dashed = style.style == LineStyle::Dashed && style.gapLength > 0.0f;
  float dash = std::max(style.dashLength, kMinDash);
  float gap = std::max(style.gapLength, 0.0f);
  if (dashed && total / (dash + gap) > kMaxDashes) {
    // Dash and gap grow by the same factor, which keeps their ratio. A line of 100000 units with
    // period 1 gives 5, so the period becomes 5 and 20000 dashes remain.
    const float stretch = total / (dash + gap) / kMaxDashes;
    dash *= stretch;
    gap *= stretch;
  }
  const float period = dash + gap;

  int pieces = 0;
  float start = 0.0f;  // distance along the line where this segment begins
  for (std::size_t i = 1; i < points.size(); ++i) {
    const Vector3& a = points[i - 1];
    const Vector3& b = points[i];
    const float length = glm::length(b - a);
    if (length < 1e-6f) continue;
    const Vector3 dir = (b - a) / length;
    if (!dashed) {
      AppendPiece(a, b, style, cameraPosition, out);
      ++pieces;
    } else {
      const float end = start + length;
      // Every dash [k·period, k·period + dash] that overlaps this segment.
      for (float k = std::floor(start / period); k * period < end; k += 1.0f) {
        // Clipping to the segment lets a dash continue around a corner. With dash and gap 0.5, a
        // segment from 1.2 to 2.3 gets 1.2 to 1.5 and 2.0 to 2.3.
        const float d0 = std::max(k * period, start);
        const float d1 = std::min(k * period + dash, end);
        if (d1 - d0 <= 1e-6f) continue;
        AppendPiece(a + dir * (d0 - start), a + dir * (d1 - start), style, cameraPosition, out);
        ++pieces;
      }
    }
    start += length;
  }
  return pieces;
}

}  // namespace rp

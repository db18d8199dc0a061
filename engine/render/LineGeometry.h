#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/LineRenderer.h"

namespace rp {

// A corner of an unlit coloured triangle (lines).
struct ColorVertex {
  Vector3 position{0.0f};
  Color color;
};

// Turns a polyline into camera-facing triangles.
class LineGeometry {
 public:
  struct Style {
    float width = 0.2f;
    Color color;
    LineStyle style = LineStyle::Solid;
    float dashLength = 0.5f;
    float gapLength = 0.5f;
  };

  // Appends the ribbon of `points` (world space) seen from `cameraPosition`; returns the number of pieces.
  static int Append(const std::vector<Vector3>& points, const Style& style, const Vector3& cameraPosition,
                    std::vector<ColorVertex>& out);

 private:
  static void AppendPiece(const Vector3& from, const Vector3& to, const Style& style, const Vector3& camera,
                          std::vector<ColorVertex>& out);
};

}  // namespace rp

#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Display.h"

namespace rp {

// A corner of a screen-space triangle, in window pixels from the top left.
struct OverlayVertex {
  Vector2 position{0.0f};
  Vector2 uv{0.0f};
  Color color;
};

// Consecutive triangles that use one image (or none).
struct OverlayRun {
  const ImageRGBA* image = nullptr;
  std::size_t first = 0;
  std::size_t count = 0;  // vertices
};

// The screen-space layer as triangles: fills cut the rectangles (horizontal from the left, radial from
// the top), and rotations (counter-clockwise on screen, in degrees) turn them about their centres.
class OverlayGeometry {
 public:
  void build(const std::vector<ScreenQuad>& quads);
  const std::vector<OverlayVertex>& vertices() const { return vertices_; }
  const std::vector<OverlayRun>& runs() const { return runs_; }

 private:
  void appendQuad(const ScreenQuad& quad);
  void appendRadial(const ScreenQuad& quad, float amount);
  void emit(const ScreenQuad& quad, const Vector2& point);

  std::vector<OverlayVertex> vertices_;
  std::vector<OverlayRun> runs_;
};

}  // namespace rp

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
// A quad joins an earlier run of its image when nothing drawn since covers any of its pixels, so the
// picture is the same as drawn in order with fewer draws.
class OverlayGeometry {
 public:
  void build(const std::vector<ScreenQuad>& quads);
  const std::vector<OverlayVertex>& vertices() const { return vertices_; }
  const std::vector<OverlayRun>& runs() const { return runs_; }

 private:
  struct Box {
    Vector2 low{0.0f};
    Vector2 high{0.0f};
    bool overlaps(const Box& other) const;
  };
  // A run while the layer is gathered: its image, its quads' vertices and their boxes.
  struct Gathering {
    const ImageRGBA* image = nullptr;
    std::vector<OverlayVertex> vertices;
    std::vector<Box> boxes;
  };

  void place(const ImageRGBA* image);
  std::size_t runFor(const ImageRGBA* image, const Box& box) const;
  void appendQuad(const ScreenQuad& quad);
  void appendRadial(const ScreenQuad& quad, float amount);
  void emit(const ScreenQuad& quad, const Vector2& point);

  std::vector<OverlayVertex> vertices_;
  std::vector<OverlayRun> runs_;
  std::vector<OverlayVertex> scratch_;
  std::vector<Gathering> gathering_;
  std::size_t gathered_ = 0;  // runs of gathering_ in use this frame (their buffers are kept)
};

}  // namespace rp

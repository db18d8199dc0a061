#pragma once

#include "engine/core/Math.h"

namespace rp {

// An axis-aligned rectangle with y up: screen rectangles have their origin at the bottom left of the
// screen, local rectangles at a control's pivot.
struct Rectangle {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges count as inside on the low side and outside on the high side, so neighbours never share a point.
  bool contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  bool operator==(const Rectangle&) const = default;
};

}  // namespace rp

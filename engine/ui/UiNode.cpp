/*
 * Converts points and rectangles between a laid-out node's space and the screen, through the one
 * matrix toScreen. Going out, points are multiplied by it; coming back, a screen point goes
 * through its inverse, which the hit test depends on. Nothing here changes the node, so the
 * answers stand for the layout it was filled from.
 */
#include "engine/ui/UiNode.h"

#include <algorithm>
#include <cmath>

#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace rp {

Vector2 UiNode::toScreenPoint(Vector2 p) const {
  const glm::vec3 s = toScreen * glm::vec3(p, 1.0f);
  return {s.x, s.y};
}

std::optional<Vector2> UiNode::toLocalPoint(Vector2 screen) const {
  const float det = glm::determinant(toScreen);
  // A control scaled to zero on either axis has no inverse; the empty result makes contains()
  // false.
  if (std::abs(det) < 1e-8f) return std::nullopt;
  const glm::vec3 l = glm::inverse(toScreen) * glm::vec3(screen, 1.0f);
  return Vector2(l.x, l.y);
}

bool UiNode::contains(Vector2 screen) const {
  const auto p = toLocalPoint(screen);
  return p && local.contains(*p);
}

Rectangle UiNode::screenBounds() const {
  return screenBoundsOf(local);
}

Rectangle UiNode::screenBoundsOf(const Rectangle& area) const {
  const Vector2 corners[4] = {toScreenPoint(area.min()), toScreenPoint({area.xMax(), area.yMin()}),
                              toScreenPoint(area.max()), toScreenPoint({area.xMin(), area.yMax()})};
  Vector2 low = corners[0];
  Vector2 high = corners[0];
  for (const Vector2& c : corners) {
    low = glm::min(low, c);
    high = glm::max(high, c);
  }
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

ScreenQuad UiNode::quad(const Rectangle& localRect, const Color& color) const {
  const Vector2 center = toScreenPoint(localRect.center());
  // The third component is 0, so turn and scale apply but position does not; the vector's length
  // is the width in pixels.
  const glm::vec3 ex = toScreen * glm::vec3(localRect.width, 0.0f, 0.0f);
  const glm::vec3 ey = toScreen * glm::vec3(0.0f, localRect.height, 0.0f);
  ScreenQuad q;
  q.width = glm::length(glm::vec2(ex));
  q.height = glm::length(glm::vec2(ey));
  q.x = center.x - q.width * 0.5f;
  // On a screen 1080 high, a centre at y 1000 with height 40 gives 1080 - 1000 - 20 = 60.
  q.y = (screenHeight - center.y) - q.height * 0.5f;  // the overlay counts from the top
  // Counter-clockwise as seen on the screen, like a control's z turn.
  const float degrees = std::atan2(ex.y, ex.x) * math::kRad2Deg;
  q.rotationDegrees = std::abs(degrees) < 1e-4f ? 0.0f : degrees;
  q.color = color;
  return q;
}

}  // namespace rp

/*
 * Keeps the points of a line and registers the component with the Renderer while it is enabled.
 * Point access is checked against the current count, and a bad index is logged instead of touching
 * memory.
 */
#include "engine/render/LineRenderer.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/log/Debug.h"
#include "engine/render/Renderer.h"

namespace rp {

// slot_ is left out on purpose: the copy starts at kNoSlot, so destroying it does not remove a
// registration that belongs to the original.
LineRenderer::LineRenderer(const LineRenderer& other)
    : Behaviour(other),
      width(other.width),
      color(other.color),
      style(other.style),
      dashLength(other.dashLength),
      gapLength(other.gapLength),
      useWorldSpace(other.useWorldSpace),
      positions_(other.positions_) {}

LineRenderer::~LineRenderer() {
  // Covers a line destroyed while it still holds a slot. HasCurrent comes first because the engine
  // may already be gone by then.
  if (slot_ != kNoSlot && Engine::HasCurrent()) {
    if (Renderer* renderer = Engine::Current().findSystem<Renderer>()) renderer->remove(*this);
  }
}

void LineRenderer::setPositionCount(int count) {
  if (count < 0) {
    Debug::LogWarning("LineRenderer: a negative point count reads as 0");
    count = 0;
  }
  positions_.resize(static_cast<std::size_t>(count), Vector3(0.0f));
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
  if (index < 0 || index >= positionCount()) {
    Debug::LogWarning("LineRenderer: point " + std::to_string(index) + " is outside the " +
                      std::to_string(positionCount()) + " points of the line");
    return;
  }
  positions_[static_cast<std::size_t>(index)] = position;
}

// A bad index gives the origin, which looks like a real point, so callers should check
// positionCount.
Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) {
    Debug::LogWarning("LineRenderer: point " + std::to_string(index) + " is outside the line");
    return Vector3(0.0f);
  }
  return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPositions(std::vector<Vector3> positions) {
  positions_ = std::move(positions);
}

void LineRenderer::OnEnable() {
  Engine::Current().system<Renderer>().add(*this);
}

void LineRenderer::OnDisable() {
  if (Renderer* renderer = Engine::Current().findSystem<Renderer>()) renderer->remove(*this);
}

}  // namespace rp

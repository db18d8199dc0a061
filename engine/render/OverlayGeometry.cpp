#include "engine/render/OverlayGeometry.h"

#include <algorithm>
#include <cmath>

namespace rp {

namespace {
constexpr float kPi = 3.14159265358979f;

}  // namespace

void OverlayGeometry::build(const std::vector<ScreenQuad>& quads) {
  vertices_.clear();
  runs_.clear();
  for (const ScreenQuad& quad : quads) {
    const std::size_t before = vertices_.size();
    appendQuad(quad);
    const std::size_t added = vertices_.size() - before;
    if (added == 0) continue;
    // A picture with bad pixels keeps its own run: the texture cache reports it and draws it plain.
    const ImageRGBA* image = quad.image.get();
    if (!runs_.empty() && runs_.back().image == image) {
      runs_.back().count += added;
    } else {
      runs_.push_back({image, before, added});
    }
  }
}

// Places a point of the rectangle (before rotation) with its texture coordinate.
void OverlayGeometry::emit(const ScreenQuad& q, const Vector2& p) {
  const float u = (p.x - q.x) / q.width;
  const float v = (p.y - q.y) / q.height;
  Vector2 uv(q.uv.x + (q.uv.z - q.uv.x) * u, q.uv.y + (q.uv.w - q.uv.y) * v);
  Vector2 out = p;
  if (q.rotationDegrees != 0.0f) {
    const Vector2 c(q.x + q.width * 0.5f, q.y + q.height * 0.5f);
    const float a = q.rotationDegrees * math::kDeg2Rad;
    const Vector2 d = p - c;
    // y grows downwards: this turns counter-clockwise as seen.
    out = c + Vector2(d.x * std::cos(a) + d.y * std::sin(a), -d.x * std::sin(a) + d.y * std::cos(a));
  }
  vertices_.push_back({out, uv, q.color});
}

void OverlayGeometry::appendQuad(const ScreenQuad& q) {
  if (!(q.width > 0.0f) || !(q.height > 0.0f)) return;
  const float amount = q.fill == FillMethod::None ? 1.0f : math::Clamp01(q.fillAmount);
  if (amount <= 0.0f) return;
  if (q.fill == FillMethod::Radial360 && amount < 1.0f) {
    appendRadial(q, amount);
    return;
  }
  const float right = q.x + q.width * (q.fill == FillMethod::Horizontal ? amount : 1.0f);
  const Vector2 tl(q.x, q.y), tr(right, q.y), br(right, q.y + q.height), bl(q.x, q.y + q.height);
  for (const Vector2& p : {tl, tr, br, tl, br, bl}) emit(q, p);
}

void OverlayGeometry::appendRadial(const ScreenQuad& q, float amount) {
  const Vector2 c(q.x + q.width * 0.5f, q.y + q.height * 0.5f);
  const float hw = q.width * 0.5f;
  const float hh = q.height * 0.5f;
  const float sweep = amount * 2.0f * kPi;
  const float side = q.fillClockwise ? 1.0f : -1.0f;
  // The rectangle's edge in the direction `angle`, measured from straight up.
  auto edge = [&](float angle) {
    const Vector2 dir(side * std::sin(angle), -std::cos(angle));
    const float tx = std::abs(dir.x) > 1e-6f ? hw / std::abs(dir.x) : 1e30f;
    const float ty = std::abs(dir.y) > 1e-6f ? hh / std::abs(dir.y) : 1e30f;
    return c + dir * std::min(tx, ty);
  };
  const float corner = std::atan2(hw, hh);
  std::vector<float> angles{0.0f};
  for (float a : {corner, kPi - corner, kPi + corner, 2.0f * kPi - corner}) {
    if (a < sweep) angles.push_back(a);
  }
  angles.push_back(sweep);
  for (std::size_t i = 1; i < angles.size(); ++i) {
    emit(q, c);
    // Clockwise sweeps wind the fan one way, counter-clockwise ones the other; culling is off here.
    emit(q, edge(angles[i - 1]));
    emit(q, edge(angles[i]));
  }
}

}  // namespace rp

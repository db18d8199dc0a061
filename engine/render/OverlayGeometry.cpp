#include "engine/render/OverlayGeometry.h"

#include <algorithm>
#include <cmath>

namespace rp {

namespace {
constexpr float kPi = 3.14159265358979f;
// How many runs back a quad looks for one of its image: enough for a screen's controls, and the
// search stays cheap on a busy one.
constexpr std::size_t kLookBack = 64;
}  // namespace

void OverlayGeometry::build(const std::vector<ScreenQuad>& quads) {
  vertices_.clear();
  runs_.clear();
  gathered_ = 0;
  for (const ScreenQuad& quad : quads) {
    scratch_.clear();
    appendQuad(quad);
    // A picture with bad pixels keeps its own run: the texture cache reports it and draws it plain.
    if (!scratch_.empty()) place(quad.image.get());
  }
  for (std::size_t i = 0; i < gathered_; ++i) {
    const Gathering& run = gathering_[i];
    runs_.push_back({run.image, vertices_.size(), run.vertices.size()});
    vertices_.insert(vertices_.end(), run.vertices.begin(), run.vertices.end());
  }
}

bool OverlayGeometry::Box::overlaps(const Box& other) const {
  // Triangles that only share an edge cover no pixel twice.
  return low.x < other.high.x && other.low.x < high.x && low.y < other.high.y && other.low.y < high.y;
}

// Files the quad in scratch_ under a run of its image.
void OverlayGeometry::place(const ImageRGBA* image) {
  Box box{scratch_.front().position, scratch_.front().position};
  for (const OverlayVertex& v : scratch_) {
    box.low = glm::min(box.low, v.position);
    box.high = glm::max(box.high, v.position);
  }
  const std::size_t at = runFor(image, box);
  if (at == gathered_) {
    if (gathering_.size() == gathered_) gathering_.emplace_back();
    Gathering& fresh = gathering_[gathered_++];
    fresh.image = image;
    fresh.vertices.clear();
    fresh.boxes.clear();
  }
  Gathering& run = gathering_[at];
  run.vertices.insert(run.vertices.end(), scratch_.begin(), scratch_.end());
  run.boxes.push_back(box);
}

// The earlier run of `image` that the quad may join, or gathered_ for a new one at the end.
std::size_t OverlayGeometry::runFor(const ImageRGBA* image, const Box& box) const {
  const std::size_t oldest = gathered_ > kLookBack ? gathered_ - kLookBack : 0;
  for (std::size_t i = gathered_; i-- > oldest;) {
    const Gathering& run = gathering_[i];
    if (run.image == image) return i;
    for (const Box& drawn : run.boxes) {
      if (drawn.overlaps(box)) return gathered_;
    }
  }
  return gathered_;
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
  scratch_.push_back({out, uv, q.color});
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

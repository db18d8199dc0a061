#include "ui/CustomMask.h"

#include <algorithm>

#include "engine/ui/UiNode.h"
#include "engine/ui/UiRect.h"

namespace rp {

namespace {

// The part of `quad` between x0…x1 and y0…y1 (overlay pixels), its picture coordinates in proportion.
ScreenQuad piece(const ScreenQuad& quad, float x0, float y0, float x1, float y1) {
  ScreenQuad p = quad;
  const float u = quad.uv.z - quad.uv.x;
  const float v = quad.uv.w - quad.uv.y;
  p.x = x0;
  p.y = y0;
  p.width = x1 - x0;
  p.height = y1 - y0;
  p.uv = Vector4(quad.uv.x + u * (x0 - quad.x) / quad.width, quad.uv.y + v * (y0 - quad.y) / quad.height,
                 quad.uv.x + u * (x1 - quad.x) / quad.width, quad.uv.y + v * (y1 - quad.y) / quad.height);
  return p;
}

}  // namespace

std::vector<ScreenQuad> CustomMask::Outside(const ScreenQuad& quad, const Rectangle& hole) {
  const float left = quad.x, top = quad.y, right = quad.x + quad.width, bottom = quad.y + quad.height;
  const float hl = std::max(left, hole.x), hr = std::min(right, hole.x + hole.width);
  const float ht = std::max(top, hole.y), hb = std::min(bottom, hole.y + hole.height);
  if (!(hl < hr && ht < hb)) return {quad};
  std::vector<ScreenQuad> parts;
  // Bands above and below the hole, then the pieces left and right of it.
  if (top < ht) parts.push_back(piece(quad, left, top, right, ht));
  if (hb < bottom) parts.push_back(piece(quad, left, hb, right, bottom));
  if (left < hl) parts.push_back(piece(quad, left, ht, hl, hb));
  if (hr < right) parts.push_back(piece(quad, hr, ht, right, hb));
  return parts;
}

void CustomMask::emit(const UiNode& node, UiDrawContext& context) {
  const std::size_t before = context.overlay.size();
  Image::emit(node, context);
  if (!mask || context.overlay.size() != before + 1) return;
  const ScreenQuad drawn = context.overlay.back();
  // A turned or filled image cannot be cut into rectangles; it draws whole.
  if (drawn.rotationDegrees != 0.0f || drawn.fill != FillMethod::None) return;
  const Rectangle area = mask->screenRect();
  // Screen rectangles count from the bottom, the overlay from the top.
  const Rectangle hole{area.x, node.screenHeight - area.yMax(), area.width, area.height};
  context.overlay.pop_back();
  for (const ScreenQuad& part : Outside(drawn, hole)) context.overlay.push_back(part);
}

}  // namespace rp

/*
 * Turns an image into quads appended to the context's overlay: one for a plain or filled picture,
 * up to nine for a sliced one. emit settles the area and the tinted colour first and drops what
 * would not show. It then pushes the single quad itself or passes both on to emitSliced, which
 * cuts area and picture into matching grids of three by three.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/ui/UiNode.h"

namespace rp {

void Image::emit(const UiNode& node, UiDrawContext& context) {
  Rectangle area = node.local;
  // A fill method wins over the border: such a picture is drawn as one stretched quad.
  const bool sliced = sprite && sprite->border.any() && fillMethod == FillMethod::None;
  if (preserveAspect && !sliced && sprite && sprite->width > 0 && sprite->height > 0 && area.width > 0 &&
      area.height > 0) {
    const float aspect = static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
    // A square picture in a 200 by 100 area: 2 > 1, so the width becomes 100 and x moves right by
    // 50.
    if (area.width / area.height > aspect) {
      const float w = area.height * aspect;
      area.x += (area.width - w) * 0.5f;
      area.width = w;
    } else {
      const float h = area.width / aspect;
      area.y += (area.height - h) * 0.5f;
      area.height = h;
    }
  }
  const Color tinted{color.r * node.tint.r, color.g * node.tint.g, color.b * node.tint.b,
                     color.a * node.tint.a};
  if (tinted.a <= 0.001f || area.width <= 0 || area.height <= 0) return;
  if (sliced) {
    emitSliced(node, area, tinted, context);
    return;
  }
  ScreenQuad q = node.quad(area, tinted);
  q.image = sprite;
  q.fill = fillMethod;
  q.fillAmount = fillMethod == FillMethod::None ? 1.0f : math::Clamp01(fillAmount);
  q.fillClockwise = fillClockwise;
  context.overlay.push_back(std::move(q));
}

void Image::emitSliced(const UiNode& node, const Rectangle& area, const Color& tint,
                       UiDrawContext& context) const {
  // The caller takes this path only with a sprite set, so the pointer is not checked again.
  const ImageRGBA& picture = *sprite;
  const auto& b = picture.border;
  // Edges wider than the rectangle shrink together.
  const float across = static_cast<float>(b.left + b.right);
  const float down = static_cast<float>(b.top + b.bottom);
  // Borders of 30 and 30 across a width of 40 scale by 40/60 to 20 each; the middle column is then
  // empty and skipped below.
  const float sx = across > area.width ? area.width / across : 1.0f;
  const float sy = down > area.height ? area.height / down : 1.0f;
  const float xs[4] = {area.x, area.x + static_cast<float>(b.left) * sx,
                       area.xMax() - static_cast<float>(b.right) * sx, area.xMax()};
  // Rows from the top: local y is up, the picture's v runs down.
  const float ys[4] = {area.yMax(), area.yMax() - static_cast<float>(b.top) * sy,
                       area.y + static_cast<float>(b.bottom) * sy, area.y};
  const float w = static_cast<float>(std::max(1, picture.width));
  const float h = static_cast<float>(std::max(1, picture.height));
  // Picture coordinates use the unscaled borders, so a shrunken edge still shows its whole border,
  // squeezed.
  const float us[4] = {0.0f, static_cast<float>(b.left) / w, 1.0f - static_cast<float>(b.right) / w, 1.0f};
  const float vs[4] = {0.0f, static_cast<float>(b.top) / h, 1.0f - static_cast<float>(b.bottom) / h, 1.0f};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      // `ys` falls as the row grows, so ys[row + 1] is the lower edge and the height comes out
      // positive.
      const Rectangle piece{xs[column], ys[row + 1], xs[column + 1] - xs[column], ys[row] - ys[row + 1]};
      if (piece.width <= 0.0f || piece.height <= 0.0f) continue;
      ScreenQuad q = node.quad(piece, tint);
      q.image = sprite;
      q.uv = {us[column], vs[row], us[column + 1], vs[row + 1]};
      context.overlay.push_back(std::move(q));
    }
  }
}

}  // namespace rp

#include "engine/ui/Image.h"

#include "engine/core/Math.h"
#include "engine/ui/UiNode.h"

namespace rp {

void Image::emit(const UiNode& node, UiDrawContext& context) {
  Rectangle area = node.local;
  if (preserveAspect && sprite && sprite->width > 0 && sprite->height > 0 && area.width > 0 &&
      area.height > 0) {
    const float aspect = static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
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
  ScreenQuad q = node.quad(area, tinted);
  q.image = sprite;
  q.fill = fillMethod;
  q.fillAmount = fillMethod == FillMethod::None ? 1.0f : math::Clamp01(fillAmount);
  q.fillClockwise = fillClockwise;
  context.overlay.push_back(std::move(q));
}

}  // namespace rp

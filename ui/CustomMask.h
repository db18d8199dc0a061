#pragma once

#include <vector>

#include "engine/Engine.h"
#include "engine/render/Display.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rectangle.h"

namespace rp {

class UiRect;

// A development aid: an image drawn with the stencil comparison "not equal" (6), so that it shows only
// outside the area of a stencil mask. The screen layer has no stencil, so the image is cut around the
// mask's rectangle instead: what lies over the mask is left out.
class CustomMask : public Image {
 public:
  // The stencil comparison of the copy of the usual material it draws with.
  int _StencilComp = 6;
  // The stencil mask's area; without one the image draws whole.
  Ref<UiRect> mask;

  void emit(const UiNode& node, UiDrawContext& context) override;

  // The parts of an upright, unfilled overlay quad outside `hole` (overlay pixels, y from the top),
  // with their picture coordinates cut to match.
  static std::vector<ScreenQuad> Outside(const ScreenQuad& quad, const Rectangle& hole);
};

}  // namespace rp

#pragma once

#include "engine/ui/Image.h"

namespace rp {

// A development aid: an image drawn with the stencil comparison "not equal" (6), so that it shows only
// outside a stencil mask's area. The screen UI draws no stencil yet, so for now it draws as a plain image.
class CustomMask : public Image {
 public:
  // The shader property of the copy of the usual material it draws with.
  int _StencilComp = 6;
};

}  // namespace rp

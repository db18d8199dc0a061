#pragma once

#include <memory>

#include "engine/render/Display.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rectangle.h"

namespace rp {

// A coloured rectangle, or a picture tinted by the colour. A filled image shows only fillAmount of
// itself: from the left (Horizontal) or swept from the top like a clock hand (Radial360).
class Image : public Graphic {
 public:
  std::shared_ptr<const ImageRGBA> sprite;
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1.0f;
  bool fillClockwise = true;
  // Shrinks the drawn rectangle to the picture's proportions, centred (not for a sliced picture).
  bool preserveAspect = false;

  void emit(const UiNode& node, UiDrawContext& context) override;

 private:
  // A sliced picture: its corners one picture pixel to a reference unit, its edges and middle stretched.
  void emitSliced(const UiNode& node, const Rectangle& area, const Color& tint, UiDrawContext& context) const;
};

}  // namespace rp

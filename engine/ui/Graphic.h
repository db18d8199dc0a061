#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/Display.h"

namespace rp {

class Engine;
class UiRect;
struct UiNode;

// What a control draws into while the screen is laid out.
struct UiDrawContext {
  Engine& engine;
  std::vector<ScreenQuad>& overlay;
  float textScale = 1.0f;  // the player's text size (UiSystem::textScale)
};

// A control that draws something: an image or a text.
class Graphic : public Component {
 public:
  Color color;
  // Whether a press over it hits it (and is kept from the world behind).
  bool raycastTarget = true;

  UiRect* rect() const;
  // Appends this graphic's quads for the node it was laid out as.
  virtual void emit(const UiNode& node, UiDrawContext& context) = 0;
};

}  // namespace rp

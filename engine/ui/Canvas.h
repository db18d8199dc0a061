#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace rp {

// The root of a screen-space control tree, drawn over the 3D view. Its rectangle covers the screen
// and measures referenceResolution scaled to the screen, blending between fitting the width (0) and
// the height (1) the way a phone canvas scaler does; an expanding canvas instead keeps the whole reference
// rectangle on any screen shape and grows on the long side, so controls anchored to edges and corners
// never close in on each other. Higher sortOrder draws on top. A canvas inside
// another is laid out and drawn as part of it.
class Canvas : public Behaviour {
 public:
  int sortOrder = 0;
  Vector2 referenceResolution{1920.0f, 1080.0f};
  float matchWidthOrHeight = 0.5f;
  bool expand = false;

  // Screen pixels per reference unit on a screen of this size.
  static float ScaleFactor(Vector2 screen, Vector2 reference, float match);
  static float ExpandFactor(Vector2 screen, Vector2 reference);
  float scaleFactor(Vector2 screen) const {
    return expand ? ExpandFactor(screen, referenceResolution)
                  : ScaleFactor(screen, referenceResolution, matchWidthOrHeight);
  }

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace rp

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rectangle.h"

namespace rp {

// Where a control's rectangle hangs on its parent's: the nine points and the stretched edges.
// clang-format off
enum class Anchor {
  TopLeft, Top, TopRight,
  Left, Center, Right,
  BottomLeft, Bottom, BottomRight,
  StretchTop, StretchMiddle, StretchBottom,  // full width at the top, middle or bottom
  StretchLeft, StretchCenter, StretchRight,  // full height at the left, centre or right
  Stretch                                    // the whole parent
};
// clang-format on

// The rectangle of a screen control relative to its parent's rectangle, in reference units (the
// canvas is 1920 × 1080 of them on a landscape screen of that shape), y up:
//   anchors  = the parent fractions (0…1) that the corners follow,
//   pivot    = the point of the rectangle (0…1) that sits at anchoredPosition from the anchors,
//   sizeDelta = the size beyond the anchors' span (the size itself when both anchors meet).
// The object's Transform scales (x, y) and turns (z) the control about its pivot.
class UiRect : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0.0f, 0.0f};
  Vector2 sizeDelta{100.0f, 100.0f};

  // Sets anchors and pivot from the preset, then the position and size. On a stretched axis `size`
  // is added to the parent's span (0 fills it, -40 leaves 20 on each side). Positions follow y up:
  // (20, -20) at TopLeft is 20 right of and 20 below the corner.
  UiRect& place(Anchor anchor, Vector2 position, Vector2 size);
  // Fills the parent, `margin` in from every edge.
  UiRect& fill(float margin = 0.0f);
  UiRect& setAnchors(Vector2 min, Vector2 max);
  UiRect& setPivot(Vector2 p);
  UiRect& setPosition(Vector2 position);
  UiRect& setSize(Vector2 size);

  // The rectangle in its parent's space (origin at the parent's pivot) for a parent rectangle, and
  // where the pivot lands: the layout rule itself.
  void layoutIn(const Rectangle& parent, Vector2& pivotInParent, Vector2& size) const;

  // Where the control is on the screen now: its bounding box in pixels, origin at the bottom left.
  Rectangle screenRect() const;
  Vector2 screenCenter() const { return screenRect().center(); }
  // The rectangle in its own space (reference units, origin at the pivot).
  Rectangle localRect() const;
};

}  // namespace rp

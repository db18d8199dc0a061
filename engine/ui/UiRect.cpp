/*
 * Stores how a control hangs on its parent and turns that into a pivot point and a size when
 * UiTree lays it out. The setters return the control itself, so calls can be chained, and a change
 * shows at the next layout. The screen and local rectangles are worked out afresh on each request
 * by resolving the line of parents.
 */
#include "engine/ui/UiRect.h"

#include "engine/ui/UiTree.h"

namespace rp {

namespace {

struct Preset {
  Vector2 min;
  Vector2 max;
  Vector2 pivot;
};

// Each row is lower anchor, upper anchor, pivot. Equal anchors on an axis give a fixed size there;
// 0 and 1 stretch it.
Preset PresetOf(Anchor anchor) {
  switch (anchor) {
    case Anchor::TopLeft:
      return {{0, 1}, {0, 1}, {0, 1}};
    case Anchor::Top:
      return {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}};
    case Anchor::TopRight:
      return {{1, 1}, {1, 1}, {1, 1}};
    case Anchor::Left:
      return {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}};
    case Anchor::Center:
      return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
    case Anchor::Right:
      return {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}};
    case Anchor::BottomLeft:
      return {{0, 0}, {0, 0}, {0, 0}};
    case Anchor::Bottom:
      return {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}};
    case Anchor::BottomRight:
      return {{1, 0}, {1, 0}, {1, 0}};
    case Anchor::StretchTop:
      return {{0, 1}, {1, 1}, {0.5f, 1}};
    case Anchor::StretchMiddle:
      return {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}};
    case Anchor::StretchBottom:
      return {{0, 0}, {1, 0}, {0.5f, 0}};
    case Anchor::StretchLeft:
      return {{0, 0}, {0, 1}, {0, 0.5f}};
    case Anchor::StretchCenter:
      return {{0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}};
    case Anchor::StretchRight:
      return {{1, 0}, {1, 1}, {1, 0.5f}};
    case Anchor::Stretch:
      return {{0, 0}, {1, 1}, {0.5f, 0.5f}};
  }
  return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
}

}  // namespace

// Overwrites anchors and pivot, so setAnchors and setPivot must come after it to have an effect.
UiRect& UiRect::place(Anchor anchor, Vector2 position, Vector2 size) {
  const Preset p = PresetOf(anchor);
  anchorMin = p.min;
  anchorMax = p.max;
  pivot = p.pivot;
  anchoredPosition = position;
  sizeDelta = size;
  return *this;
}

UiRect& UiRect::fill(float margin) {
  return place(Anchor::Stretch, {0, 0}, {-2 * margin, -2 * margin});
}

UiRect& UiRect::setAnchors(Vector2 min, Vector2 max) {
  anchorMin = min;
  anchorMax = max;
  return *this;
}

UiRect& UiRect::setPivot(Vector2 p) {
  pivot = p;
  return *this;
}

UiRect& UiRect::setPosition(Vector2 position) {
  anchoredPosition = position;
  return *this;
}

UiRect& UiRect::setSize(Vector2 size) {
  sizeDelta = size;
  return *this;
}

void UiRect::layoutIn(const Rectangle& parent, Vector2& pivotInParent, Vector2& size) const {
  const Vector2 low = parent.min() + anchorMin * parent.size();
  const Vector2 high = parent.min() + anchorMax * parent.size();
  // With anchors 0 and 1 on a parent 1000 wide, a sizeDelta of -40 gives 960; anything below zero
  // stops at 0.
  size = glm::max(high - low + sizeDelta, Vector2(0.0f));
  // The pivot is a fraction of the anchors' span, not of the control's size: for a span from -500
  // to 500, pivot 0.5 and position 20 land at 20.
  pivotInParent = low + (high - low) * pivot + anchoredPosition;
}

Rectangle UiRect::screenRect() const {
  if (gameObject() == nullptr) return {};
  return UiTree::Resolve(*gameObject()).screenBounds();
}

Rectangle UiRect::localRect() const {
  if (gameObject() == nullptr) return {};
  return UiTree::Resolve(*gameObject()).local;
}

}  // namespace rp

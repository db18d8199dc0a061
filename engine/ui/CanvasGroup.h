#pragma once

#include "engine/core/Component.h"

namespace rp {

// Fades and locks a whole branch of controls: its alpha multiplies down the tree, and controls under a
// non-interactable group ignore presses (they still block them unless blocksRaycasts is off).
class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

}  // namespace rp

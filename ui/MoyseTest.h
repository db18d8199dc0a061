#pragma once

#include "engine/Engine.h"

namespace rp {

// A development aid: logs the pointer's press, drag and release on its object's collider.
class MoyseTest : public Behaviour {
 public:
  void OnMouseDown() override;
  void OnMouseDrag() override;
  void OnMouseUp() override;
};

}  // namespace rp

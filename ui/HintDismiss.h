#pragma once

#include "engine/Engine.h"

namespace rp {

// Closes the menu's hint hands at the first press anywhere while the hint's backdrop shows. The press
// itself goes on to whatever lies under it: pressing the catapult's marker, where the hand points,
// both ends the hint and starts the aim.
class HintDismiss : public Behaviour {
 public:
  void Update() override;
};

}  // namespace rp

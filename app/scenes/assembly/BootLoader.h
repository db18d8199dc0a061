#pragma once

#include "engine/Engine.h"

namespace rp {

// Moves on from the boot scene to the game scene once the boot scene has run a frame.
class BootLoader : public Behaviour {
 public:
  void Start() override;
};

}  // namespace rp

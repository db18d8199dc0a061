#pragma once

#include "engine/Engine.h"

namespace rp {

// A development aid: Escape quits at once, with no confirmation.
class Quit : public Behaviour {
 public:
  void Update() override;
};

}  // namespace rp

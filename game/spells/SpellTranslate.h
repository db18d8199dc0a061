#pragma once

#include "engine/Engine.h"

namespace rp {

// Carries a spell's object across the field toward `point` at `_speed`, and removes it once it has
// gone past the far end (x above 40).
class SpellTranslate : public Behaviour {
 public:
  static constexpr float kFarEnd = 40.0f;

  Ref<Transform> point;
  // World units per second.
  float _speed = 3.0f;

  void FixedUpdate() override;
};

}  // namespace rp

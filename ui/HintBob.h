#pragma once

#include "engine/Engine.h"

namespace rp {

// Moves a hint (a pointing hand) to and fro along `direction` so that the eye finds it; it runs on
// unscaled time, because hints show while the game is frozen too.
class HintBob : public Behaviour {
 public:
  Vector2 direction{0.0f, 1.0f};
  float distance = 24.0f;  // reference units
  float period = 0.9f;     // seconds

  void OnEnable() override;
  void Update() override;

 private:
  bool _hasRest = false;
  Vector2 _rest{0.0f, 0.0f};
  float _time = 0.0f;
};

}  // namespace rp

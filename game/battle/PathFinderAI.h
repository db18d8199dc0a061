#pragma once

#include "engine/Engine.h"

namespace rp {

// A straight-line mover: every physics step it faces its point and moves toward it by speed / 100
// units, landing exactly on it at the end.
class PathFinderAI : public Behaviour {
 public:
  float speed = 10.0f;

  void FixedUpdate() override;

  void SetTagret(const Vector3& position) { _targetPosition = position; }
  void IsStop(bool stop) { _isStop = stop; }

  Vector3 _targetPosition{0.0f};
  bool _isStop = false;
};

}  // namespace rp

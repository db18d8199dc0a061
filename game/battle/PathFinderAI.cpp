/*
 * Moves a transform straight at a settable point, one fixed step at a time.
 */
#include "game/battle/PathFinderAI.h"

namespace rp {

void PathFinderAI::FixedUpdate() {
  if (_isStop) return;
  Transform* t = transform();
  const Vector3 here = t->position();
  const Vector3 toTarget = _targetPosition - here;
  // At the target there is no direction left to face.
  if (glm::dot(toTarget, toTarget) > 1e-12f) t->LookAt(_targetPosition);
  const float step = speed / 100.0f;
  if (math::Distance(here, _targetPosition) < step) {
    t->setPosition(_targetPosition);
  } else {
    t->setPosition(math::MoveTowards(here, _targetPosition, step));
  }
}

}  // namespace rp

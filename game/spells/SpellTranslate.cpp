/*
 * A step does not overshoot point, so only a point beyond kFarEnd leads to the removal.
 */
#include "game/spells/SpellTranslate.h"

namespace rp {

void SpellTranslate::FixedUpdate() {
  if (point)
    transform()->setPosition(
        math::MoveTowards(transform()->position(), point->position(), _speed * Time::deltaTime()));
  if (transform()->position().x > kFarEnd) Destroy(gameObject());
}

}  // namespace rp

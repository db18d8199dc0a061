#pragma once

#include "engine/Engine.h"

namespace rp {

// The stat record of one kind of enemy, shared by every template of that kind (read-only once the
// scene is built: templates hold it as shared_ptr<const EnemyWarrior>).
struct EnemyWarrior {
  int health = 100;
  // Damage per blow against a warrior.
  int attack = 10;
  // Seconds between blows.
  float attackTimer = 1.0f;
  // Head decoration attached to every enemy of the kind; optional.
  Ref<GameObject> hat;
};

}  // namespace rp

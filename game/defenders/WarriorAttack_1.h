#pragma once

#include "engine/Engine.h"

namespace rp {

// A warrior unit in front of the castle: the only defender that enemies and bosses strike. Objects
// carrying it are tagged "Warrior".
class WarriorAttack_1 : public Behaviour {
 public:
  static constexpr const char* kTag = "Warrior";

  // Current health; the line upgrade hands it over at the start of every level.
  float _health = 100.0f;
  // Dead until restored.
  bool isdead = false;

  // A blow from an enemy or a boss.
  virtual void TakeDamage(int damage);
};

}  // namespace rp

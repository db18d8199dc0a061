#pragma once

#include <algorithm>

#include "engine/Engine.h"

namespace rp {

// Everything a weapon can hurt: enemies, bosses and warriors. Projectiles, taps, blasts, particles and
// spells find it on what they touched and deal their damage through it, without knowing the unit's
// class; `kind()` says which side it fights on and which damage table applies.
class Damageable : public Behaviour {
 public:
  enum class Kind { Enemy, Boss, Warrior };

  // The tags of the units' body volumes, which hit tests look for.
  static constexpr const char* kEnemyTag = "Enemy";
  static constexpr const char* kBossTag = "Boss";
  static constexpr const char* kWarriorTag = "Warrior";

  bool isdead = false;

  virtual Kind kind() const = 0;
  // A hit; `type` tells the weapon to the units that care (a boss plays its tap effect on a killing
  // blow of type 0 or 1).
  virtual void TakeDamage(int damage, int type) = 0;
  // The attacker has walked into the castle and dies there.
  virtual void DieAtCastle() {}
  // A warrior's blow has landed (a boss with no target turns on it).
  virtual void StruckBy(Damageable& /*warrior*/) {}
  // What is left of the unit's full health, 0…1; the field's health bars show it below 1.
  virtual float healthFraction() const { return 1.0f; }

  // Enemies and bosses; warriors are the defenders.
  bool attacker() const { return kind() != Kind::Warrior; }

  // The unit `part` belongs to (the part itself or one of its parents), or null.
  static Damageable* Of(const Component& part) { return part.GetComponentInParent<Damageable>(); }
  static Damageable* Of(const GameObject& part) { return part.GetComponentInParent<Damageable>(); }
  // The unit whose body volume `part` is, or null: reach volumes and props carry no unit's tag.
  static Damageable* Body(const Component& part);

 protected:
  static float Fraction(float left, float full) {
    return full > 0.0f ? std::clamp(left / full, 0.0f, 1.0f) : 1.0f;
  }
};

}  // namespace rp

#pragma once

namespace rp {

// One row of a defender line's stat table: what each unit of the line fights with at one line level.
struct warriorLevel {
  int Health = 100;
  int Attack = 10;
  // Seconds between attacks.
  float AttackTimer = 1.0f;
};

}  // namespace rp

#pragma once

namespace rp {

// One model level of the catapult upgrade: what the catapult looks like and how it shoots.
struct CanonLevelRow {
  // Target ring and muzzle effect: 0 yellow, 1 blue, 2 green.
  int circle = 0;
  int muzzle = 0;
  // The catapult model shown.
  int model = 0;
  // World units of the impact sphere.
  int blastRadius = 3;
  // Which reload time of the settings applies: 1, 2 or 3 (Canon_CoolTime_1 … _3).
  int coolDownStage = 1;
  // The impact blast template.
  int blast = 0;

  bool operator==(const CanonLevelRow&) const = default;
};

}  // namespace rp

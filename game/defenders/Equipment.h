#pragma once

#include <vector>

namespace rp {

// How one equipment level dresses a defender: entry L − 1 of its line's table (authored in
// assets/defenders) for level L. The body material, the weapon models shown (the sword row) and the
// projectile template thrown or shot; a negative material or projectile leaves it as it is.
struct Equipment {
  int material = -1;
  std::vector<int> weapons;
  int projectile = -1;
};

}  // namespace rp

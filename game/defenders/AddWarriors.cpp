/*
 * Finds a warrior line's upgrade by its place in the list.
 */
#include "game/defenders/AddWarriors.h"

#include "game/upgrades/WarriorsCoreUpgrade.h"

namespace rp {

LineUpgrade* AddWarriors::lineOf(int lineID) const {
  return At(warriors, lineID);
}

}  // namespace rp

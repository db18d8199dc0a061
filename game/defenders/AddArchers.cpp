#include "game/defenders/AddArchers.h"

#include "game/upgrades/ArcherCoreUpgrade.h"

namespace rp {

LineUpgrade* AddArchers::lineOf(int lineID) const {
  // The archers' line goes by its own id, not by its place in the list.
  for (const Ref<ArcherCoreUpgrade>& line : archers)
    if (line && line->id == lineID) return line.get();
  return nullptr;
}

}  // namespace rp

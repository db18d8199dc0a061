/*
 * Swaps the base pickup's gold for gems: the amount is drawn once at the start, and a tap counts
 * and pays it.
 */
#include "game/battle/GemsUp.h"

#include "game/battle/LevelEnd.h"
#include "game/state/Wallet.h"
#include "services/settings/GetIds.h"

namespace rp {

void GemsUp::draw() {
  moneyPickUp = Random::Range(GetIds::Current().gemsMin, GetIds::Current().gemsMax);
}

void GemsUp::count() {
  if (LevelEnd* end = LevelEnd::Instance) end->countGemsCollect += 1;
}

void GemsUp::collect(Wallet& wallet) {
  wallet.SetGems(moneyPickUp);
}

}  // namespace rp

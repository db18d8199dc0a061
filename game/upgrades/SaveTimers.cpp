/*
 * Collects the scene's research items once at Start, so that a single SaveTimerEvent call writes
 * every listed countdown, running or not. Items created afterwards are not included.
 */
#include "game/upgrades/SaveTimers.h"

#include "game/upgrades/UpgradeDetails.h"

namespace rp {

Ref<SaveTimers> SaveTimers::Instance;

void SaveTimers::Awake() {
  RegisterInstance(Instance, this);
}

void SaveTimers::Start() {
  upgradeDetails.clear();
  for (UpgradeDetails* details : FindObjectsOfType<UpgradeDetails>()) upgradeDetails.emplace_back(details);
  count = static_cast<int>(upgradeDetails.size());
}

void SaveTimers::SaveTimerEvent() {
  for (const Ref<UpgradeDetails>& details : upgradeDetails)
    if (details) details->SaveTimer();
}

}  // namespace rp

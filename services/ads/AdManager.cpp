/*
 * Runs a cool-down for each listed ad network and mirrors it into that network's enable flag.
 * StartTimer hands the length to the device's countdown timers and marks the entry as counting.
 * Tick and Resume lead to refresh, which updates only counting entries and writes their text and
 * flag. rewardEnabled and anyEnabled answer from the flags alone, so they are as fresh as the last
 * refresh.
 */
#include "services/ads/AdManager.h"

#include "engine/Engine.h"
#include "engine/device/CountdownTimers.h"

namespace rp {

namespace {

CountdownTimers& Timers() {
  return Engine::Current().system<CountdownTimers>();
}

}  // namespace

// VungleRewardID gives AdCooldown9; renumbering the enum would make Resume look for running timers
// under other names.
std::string AdManager::TimerId(TimerButtonIDs id) {
  return "AdCooldown" + std::to_string(static_cast<int>(id));
}

AdManager::AdManager() {
  // The order is fixed by kIronsourceTimer (3) and kVungleTimer (4): moving an id would start the
  // cool-down of another network.
  for (TimerButtonIDs id :
       {TimerButtonIDs::ApplovinRewardID, TimerButtonIDs::AdmobRewardID, TimerButtonIDs::UnityRewardID,
        TimerButtonIDs::IronsourceRewardID, TimerButtonIDs::VungleRewardID})
    rewardAdTimers.push_back({id});
}

void AdManager::setHours(int hours) {
  for (CooldownTimer& t : rewardAdTimers) t.hours = hours;
}

void AdManager::StartTimer(std::size_t index) {
  if (index >= rewardAdTimers.size()) return;
  CooldownTimer& timer = rewardAdTimers[index];
  Timers().start(TimerId(timer.id), static_cast<double>(timer.hours) * 3600.0);
  // Set before refresh, which skips entries that are not counting; the new cool-down shows at once
  // instead of up to 0.3 s later.
  timer.counting = true;
  refresh();
}

void AdManager::Resume() {
  // The state is rebuilt from the device's timers; refresh skips entries already expired, so they
  // keep their text and flag.
  for (CooldownTimer& t : rewardAdTimers) t.counting = !Timers().expired(TimerId(t.id));
  refresh();
}

void AdManager::Tick(float seconds) {
  sinceRefresh_ += seconds;
  if (sinceRefresh_ < kRefreshSeconds) return;
  // The overshoot is dropped, not carried over: with frames of 0.016 s the refresh comes on the
  // 19th frame, at 0.304 s.
  sinceRefresh_ = 0.0f;
  refresh();
}

void AdManager::refresh() {
  for (CooldownTimer& t : rewardAdTimers) {
    if (!t.counting) continue;
    const std::string id = TimerId(t.id);
    if (!Timers().expired(id)) {
      t.text = Timers().remainingText(id);
      setEnabled(t.id, false);
      continue;
    }
    t.counting = false;
    t.text = "Ready";
    setEnabled(t.id, true);
  }
}

void AdManager::setEnabled(TimerButtonIDs id, bool enabled) {
  switch (id) {
    case TimerButtonIDs::ApplovinInterID:
      isApplovinInter = enabled;
      break;
    case TimerButtonIDs::AdmobInterID:
      isAdmobInter = enabled;
      break;
    case TimerButtonIDs::UnityInterID:
      isUnityInter = enabled;
      break;
    case TimerButtonIDs::IronsourceInterID:
      isIronsourceInter = enabled;
      break;
    case TimerButtonIDs::ApplovinRewardID:
      isApplovinReward = enabled;
      break;
    case TimerButtonIDs::AdmobRewardID:
      isAdmobReward = enabled;
      break;
    case TimerButtonIDs::UnityRewardID:
      isUnityReward = enabled;
      break;
    case TimerButtonIDs::IronsourceRewardID:
      isIronsourceReward = enabled;
      break;
    case TimerButtonIDs::VungleInterID:
      isVungleInter = enabled;
      break;
    case TimerButtonIDs::VungleRewardID:
      isVungleReward = enabled;
      break;
  }
}

bool AdManager::rewardEnabled(SupportedAdvertisers network) const {
  switch (network) {
    case SupportedAdvertisers::Admob:
      return isAdmobReward;
    case SupportedAdvertisers::Vungle:
      return isVungleReward;
    case SupportedAdvertisers::AdColony:
      return isAdcolonyReward;
    case SupportedAdvertisers::Unity:
      return isUnityReward;
    case SupportedAdvertisers::AppLovin:
      return isApplovinReward;
    case SupportedAdvertisers::IronSource:
      return isIronsourceReward;
    // Chartboost, Heyzap, Facebook and MoPub have no flag and are not held back.
    default:
      return true;
  }
}

// One flag is enough: with isVungleReward off and isVungleInter on, Vungle still counts as
// enabled.
bool AdManager::anyEnabled(SupportedAdvertisers network) const {
  switch (network) {
    case SupportedAdvertisers::Admob:
      return isAdmobInter || isAdmobReward;
    case SupportedAdvertisers::Vungle:
      return isVungleInter || isVungleReward;
    case SupportedAdvertisers::AdColony:
      return isAdcolonyInter || isAdcolonyReward;
    case SupportedAdvertisers::Unity:
      return isUnityInter || isUnityReward;
    case SupportedAdvertisers::AppLovin:
      return isApplovinInter || isApplovinReward;
    case SupportedAdvertisers::IronSource:
      return isIronsourceInter || isIronsourceReward;
    default:
      return true;
  }
}

}  // namespace rp

#pragma once

#include <string>
#include <vector>

#include "services/ads/AdSettings.h"

namespace rp {

// The ad gate: how many videos each gated network has completed (in the settings store, under the
// names below), the per-network enable flags, and the cool-down timers that switch a network off for
// a while after its limit and mirror their state into the flags.
class AdManager {
 public:
  struct CooldownTimer {
    TimerButtonIDs id = TimerButtonIDs::VungleRewardID;
    // Length in hours (the remote ad configuration's AdsTimer).
    int hours = 0;
    bool counting = false;
    // What the timer's display shows: the time left, or "Ready" once it has run out.
    std::string text = "Ready";
  };

  AdManager();

  std::string VungleRewardCount = "VungleRewardCount";
  std::string IronsourceRewardCount = "IronsourceRewardCount";
  bool isApplovinInter = true, isAdmobInter = true, isUnityInter = true, isIronsourceInter = true,
       isAdcolonyInter = true, isVungleInter = true;
  bool isApplovinReward = true, isAdmobReward = true, isUnityReward = true, isIronsourceReward = true,
       isAdcolonyReward = true, isVungleReward = true;
  // Entry 3 is Ironsource's rewarded cool-down, entry 4 Vungle's.
  std::vector<CooldownTimer> rewardAdTimers;

  static constexpr std::size_t kIronsourceTimer = 3;
  static constexpr std::size_t kVungleTimer = 4;
  static constexpr float kRefreshSeconds = 0.3f;

  // The id of a cool-down in the device's countdown timers.
  static std::string TimerId(TimerButtonIDs id);

  // Starts the cool-down of entry `index` through the timer facility.
  void StartTimer(std::size_t index);
  // Every 0.3 s of the engine's clock the counting timers show their time and hold their network off;
  // a timer that has run out lets it on again and stops counting.
  void Tick(float seconds);
  // Picks up the timers that were counting when the game was last closed.
  void Resume();
  void setHours(int hours);

  // Whether the network may show a rewarded video, or an interstitial.
  bool rewardEnabled(SupportedAdvertisers network) const;
  bool anyEnabled(SupportedAdvertisers network) const;

 private:
  void refresh();
  void setEnabled(TimerButtonIDs id, bool enabled);

  float sinceRefresh_ = 0.0f;
};

}  // namespace rp

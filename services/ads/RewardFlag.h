#pragma once

#include <array>
#include <string>

namespace rp {

// The pending rewards of a rewarded video, in the order a completed video pays them: a video that is
// watched to the end grants the first raised flag.
enum class RewardFlag {
  time_2x,
  gold_3x,
  give_1kGold,
  give_Gems,
  giveRandCoin,
  giveRandGems,
  upgradeWarrior,
  upgradeSpear,
  upgradeArcher,
  upgradeCanon,
  coins_2x,
  offlineEarn,
  levelSkip,
};

inline constexpr int kRewardFlagCount = static_cast<int>(RewardFlag::levelSkip) + 1;

// The reward identifier under which each reward is reported ("get_Gold", "level_2xCoin" …).
const std::string& RewardIdentifier(RewardFlag flag);

}  // namespace rp

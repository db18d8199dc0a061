/*
 * Looks up the text under which a reward is reported.
 */
#include "services/ads/RewardFlag.h"

namespace rp {

const std::string& RewardIdentifier(RewardFlag flag) {
  // The flag's value is the index, so this order must follow the enum: give_1kGold is 2 and yields
  // "get_Gold".
  static const std::array<std::string, kRewardFlagCount> kIds = {
      "get_timeX2",     "get_gold_3x",       "get_Gold",      "get_gems",       "get_quest_coin",
      "get_quest_gems", "upgrade_sword",     "upgrade_spear", "upgrade_archer", "upgrade_canon",
      "level_2xCoin",   "offline_earn_Coin", "level_skip"};
  return kIds[static_cast<std::size_t>(flag)];
}

}  // namespace rp

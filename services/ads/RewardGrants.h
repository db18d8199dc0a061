#pragma once

#include "services/ads/RewardFlag.h"

namespace rp {

// The game's side of a completed video: pays the reward of one flag. The game installs it with its
// scene and removes it with it.
class RewardGrants {
 public:
  virtual ~RewardGrants() = default;
  virtual void Grant(RewardFlag flag) = 0;
};

}  // namespace rp

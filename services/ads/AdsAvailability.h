#pragma once

#include <bitset>
#include <memory>

#include "engine/core/EngineSystem.h"
#include "services/ads/RewardFlag.h"

namespace rp {

class Engine;

// The ads manager as the screens see it: whether a rewarded video can be shown, the pending-reward
// flags a screen raises before showing one, and a new attempt to start the networks after a failed
// check. The ads manager of the app implements it; the grant of a completed video is its own business.
class AdsAvailability {
 public:
  virtual ~AdsAvailability() = default;

  virtual bool IsRewardVideoAvailable() = 0;
  virtual void RaiseFlag(RewardFlag flag) = 0;
  virtual bool IsFlagRaised(RewardFlag flag) const = 0;
  virtual void ClearFlag(RewardFlag flag) = 0;
  // Shows a video through the network the mediation picks; a completed one grants the first raised flag.
  virtual void ShowRewardedVideo() = 0;
  // Asked after a failed availability check; it has no effect once the networks are up.
  virtual void Initialize() = 0;
  // One frame of the engine's clock, unscaled: the networks load and play their videos.
  virtual void Tick(float /*seconds*/) {}
};

// A build without any ad network: nothing is ever available, flags are only kept (they stay raised for
// the run, as a manager's would), and a request to show a video shows nothing.
class NoAdNetworks : public AdsAvailability {
 public:
  bool IsRewardVideoAvailable() override { return false; }
  void RaiseFlag(RewardFlag flag) override { flags_.set(static_cast<std::size_t>(flag)); }
  bool IsFlagRaised(RewardFlag flag) const override { return flags_.test(static_cast<std::size_t>(flag)); }
  void ClearFlag(RewardFlag flag) override { flags_.reset(static_cast<std::size_t>(flag)); }
  void ShowRewardedVideo() override;
  void Initialize() override;

  int initializeCalls() const { return initializeCalls_; }

 private:
  std::bitset<kRewardFlagCount> flags_;
  int initializeCalls_ = 0;
};

// Holds the ads manager of the running app for its whole run (it survives every scene load).
class Ads : public EngineSystem {
 public:
  explicit Ads(Engine& engine);
  void onAfterUpdate(float dt) override;

  // The running engine's ads manager.
  static AdsAvailability& Current();

  AdsAvailability& manager() { return *manager_; }
  void setManager(std::unique_ptr<AdsAvailability> manager);

 private:
  std::unique_ptr<AdsAvailability> manager_;
};

}  // namespace rp

/*
 * Gives the engine an ads manager that is never null: it starts as NoAdNetworks, and setManager
 * swaps in another. Each frame passes the unscaled time on to it.
 */
#include "services/ads/AdsAvailability.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/log/Debug.h"

namespace rp {

void NoAdNetworks::ShowRewardedVideo() {
  Debug::LogWarning("a rewarded video was asked for, but this build has no ad network");
}

void NoAdNetworks::Initialize() {
  if (initializeCalls_++ == 0) Debug::Log("ads: no ad network is built in; rewarded videos stay unavailable");
}

Ads::Ads(Engine& /*engine*/) : manager_(std::make_unique<NoAdNetworks>()) {}

void Ads::onAfterUpdate(float /*dt*/) {
  // A video plays, and a network loads, while a window holds the game still.
  manager_->Tick(Time::unscaledDeltaTime());
}

AdsAvailability& Ads::Current() {
  return Engine::Current().system<Ads>().manager();
}

void Ads::setManager(std::unique_ptr<AdsAvailability> manager) {
  if (!manager) {
    Debug::LogWarning("ads: an empty manager was installed; keeping a build without ad networks");
    manager = std::make_unique<NoAdNetworks>();
  }
  // The former manager is destroyed here, so references taken from Current() before this call are
  // no longer valid.
  manager_ = std::move(manager);
}

}  // namespace rp

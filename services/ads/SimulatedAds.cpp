/*
 * Plays the part of an ad network by running a small cycle: a load counts down in Tick, finishLoad
 * draws whether a video arrived, ShowRewardVideo hands it to the video screen, and closed starts
 * the next load and reports a completed view. InitializeAds has to come first, since Tick does
 * nothing before it. A video can be shown only while one is loaded, none is playing and the ad
 * manager has the network's rewards enabled.
 */
#include "services/ads/SimulatedAds.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/log/Debug.h"
#include "services/ads/Advertisements.h"

namespace rp {

SimulatedAds::SimulatedAds(Advertisements& ads, SupportedAdvertisers network,
                           SimulatedNetworkSettings simulation)
    : ads_(ads), network_(network), simulation_(simulation) {}

std::optional<AdType> SimulatedAds::ReportedAs(SupportedAdvertisers network) {
  switch (network) {
    case SupportedAdvertisers::AppLovin:
      return AdType::Applovin;
    case SupportedAdvertisers::Admob:
      return AdType::Admob;
    case SupportedAdvertisers::Unity:
      return AdType::Unity;
    case SupportedAdvertisers::IronSource:
      return AdType::Ironsource;
    case SupportedAdvertisers::Vungle:
      return AdType::Vungle;
    default:
      // With no type there is nothing to report, so closed skips the completion and no reward is
      // paid.
      return std::nullopt;
  }
}

void SimulatedAds::readKeys() {
  const JsonDatasClass& c = ads_.config();
  switch (network_) {
    case SupportedAdvertisers::Admob:
      appKey_ = c.Admob_InterID, rewardedUnit_ = c.Admob_RewardID;
      break;
    case SupportedAdvertisers::AppLovin:
      appKey_ = c.Applovin_SdkKey, rewardedUnit_ = c.Applovin_RewardID;
      break;
    case SupportedAdvertisers::IronSource:
      appKey_ = c.Ironsource_AppKey, rewardedUnit_ = c.Ironsource_RewardID;
      break;
    case SupportedAdvertisers::Unity:
      appKey_ = c.Unity_GameID, rewardedUnit_ = c.Unity_RewardID;
      break;
    case SupportedAdvertisers::Vungle:
      appKey_ = c.Vungle_AppID, rewardedUnit_ = c.Vungle_RewardID;
      break;
    default:
      break;
  }
}

void SimulatedAds::InitializeAds(int consent, int ccpaConsent,
                                 const std::vector<PlatformSettings>& /*settings*/) {
  consent_ = consent;
  ccpaConsent_ = ccpaConsent;
  // The keys are copied before the load starts; a configuration set later does not reach this
  // adapter unless it is initialized again.
  readKeys();
  started_ = true;
  startLoad();
}

void SimulatedAds::UpdateConsent(int consent, int ccpaConsent) {
  consent_ = consent;
  ccpaConsent_ = ccpaConsent;
}

void SimulatedAds::startLoad() {
  loaded_ = false;
  loadLeft_ = simulation_.loadDelay;
  // A delay of 0 finishes inside this call, so a video can be ready as soon as InitializeAds
  // returns.
  if (*loadLeft_ <= 0.0f) finishLoad();
}

void SimulatedAds::finishLoad() {
  loadLeft_.reset();
  // Random::value() reaches 1, so a network that always fills is taken at its word.
  loaded_ = simulation_.fillRate >= 1.0f || Random::value() < simulation_.fillRate;
  if (loaded_) {
    ads_.debugLog(std::string(AdvertiserName(network_)) + ": rewarded video loaded");
    return;
  }
  ads_.debugLog(std::string(AdvertiserName(network_)) + ": no fill; trying again");
  // The wait is at least one second, so a network with no load delay does not draw again on every
  // frame; a delay of 5 still waits 5.
  loadLeft_ = std::max(simulation_.loadDelay, 1.0f);
}

void SimulatedAds::Tick(float seconds) {
  // loadLeft_ holds a value only while a load is pending, so a loaded or playing video makes this
  // a no-op.
  if (!started_ || !loadLeft_) return;
  *loadLeft_ -= seconds;
  if (*loadLeft_ <= 0.0f) finishLoad();
}

bool SimulatedAds::IsRewardVideoAvailable() {
  return loaded_ && !showing_ && ads_.adManager().rewardEnabled(network_);
}

void SimulatedAds::ShowRewardVideo(VideoClosed callback) {
  // The manager is asked again here because the network may have been switched off after the video
  // loaded. On this path and the one without a screen, the viewer gets the popup and the callback
  // is not called.
  if (!loaded_ || showing_ || !ads_.adManager().rewardEnabled(network_)) {
    ads_.AdNotAvailablePopUp();
    return;
  }
  VideoScreen* screen = ads_.videoScreen();
  const bool playing = screen != nullptr &&
                       screen->Play(AdvertiserName(network_), simulation_.videoSeconds,
                                    [this, alive = std::weak_ptr<bool>(alive_), callback](bool completed) {
                                      // Once the adapter is destroyed the weak pointer no longer
                                      // locks, and the captured this is not touched.
                                      if (alive.lock()) closed(completed, callback);
                                    });
  if (!playing) {
    Debug::LogWarning(std::string(AdvertiserName(network_)) + ": there is no screen to play the video on");
    ads_.AdNotAvailablePopUp();
    return;
  }
  // The state changes only after Play accepts, so a refused video stays loaded for another try.
  // The screen must report the close after Play has returned, because closed clears showing_.
  loaded_ = false;
  showing_ = true;
}

void SimulatedAds::closed(bool completed, const VideoClosed& callback) {
  showing_ = false;
  // The next load starts before the manager and the callback hear of the close, so they already
  // see the adapter out of its playing state.
  startLoad();
  if (completed) {
    if (const std::optional<AdType> type = ReportedAs(network_)) ads_.CompleteRewardedVideo(*type);
  }
  if (callback) callback(completed, AdvertiserName(network_));
}

}  // namespace rp

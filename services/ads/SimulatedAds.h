#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/ads/AdSettings.h"
#include "services/ads/ICustomAds.h"

namespace rp {

class Advertisements;

// One ad network on the desktop: a video loads after the network's load delay, or (by its fill rate,
// drawn from the engine's seeded generator) none does and the next load is tried after another delay;
// a shown video plays on the video screen, and a video watched to the end is reported to the ads
// manager as that network's completion. Networks the game does not report for play their videos and
// grant nothing.
class SimulatedAds : public ICustomAds {
 public:
  SimulatedAds(Advertisements& ads, SupportedAdvertisers network, SimulatedNetworkSettings simulation);

  // The network's AdType, for the five networks whose completions the game takes.
  static std::optional<AdType> ReportedAs(SupportedAdvertisers network);

  void InitializeAds(int consent, int ccpaConsent,
                     const std::vector<PlatformSettings>& platformSettings) override;
  // A network the ad gate has switched off has nothing to show, so the mediation moves on past it.
  bool IsRewardVideoAvailable() override;
  void ShowRewardVideo(VideoClosed callback) override;
  void UpdateConsent(int consent, int ccpaConsent) override;
  void Tick(float seconds) override;

 private:
  void startLoad();
  void finishLoad();
  void closed(bool completed, const VideoClosed& callback);
  void readKeys();

  Advertisements& ads_;
  SupportedAdvertisers network_;
  SimulatedNetworkSettings simulation_;
  bool started_ = false;
  bool loaded_ = false;
  bool showing_ = false;
  std::optional<float> loadLeft_;
  int consent_ = 0;
  int ccpaConsent_ = 0;
  // What a network's library would be started with, from the remote ad configuration.
  std::string appKey_;
  std::string rewardedUnit_;
  // The video screen may outlive the adapter; its call back looks here first.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace rp

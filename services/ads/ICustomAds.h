#pragma once

#include <functional>
#include <string>
#include <vector>

#include "services/ads/AdSettings.h"

namespace rp {

// What the ads manager asks of one ad network. A phone build puts the network's own library behind
// it; the desktop build has a simulated network. An adapter that sees a viewer earn a reward calls
// Advertisements::CompleteRewardedVideo with its network's AdType.
class ICustomAds {
 public:
  using VideoClosed = std::function<void(bool completed, const std::string& advertiser)>;

  virtual ~ICustomAds() = default;
  // Starts the network with the stored consent values (0 to 2) and loads a rewarded video.
  virtual void InitializeAds(int consent, int ccpaConsent,
                             const std::vector<PlatformSettings>& platformSettings) = 0;
  virtual bool IsRewardVideoAvailable() = 0;
  // Shows the loaded video, or the "not available" toast when there is none or the network is off.
  virtual void ShowRewardVideo(VideoClosed callback) = 0;
  virtual void UpdateConsent(int consent, int ccpaConsent) = 0;
  // One frame of the engine's clock, unscaled: loads finish, videos play.
  virtual void Tick(float seconds) = 0;
};

}  // namespace rp

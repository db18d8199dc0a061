#pragma once

#include <optional>
#include <string>
#include <vector>

#include "services/ads/AdSettings.h"

namespace rp {

// The external mediation file: mediation kinds and the networks' orders and weights, which replace the
// built-in ones once it has been downloaded.
struct AdOrder {
  SupportedMediation bannerMediation = SupportedMediation::OrderMediation;
  SupportedMediation interstitialMediation = SupportedMediation::OrderMediation;
  SupportedMediation rewardedMediation = SupportedMediation::OrderMediation;
  std::vector<MediationSettings> advertisers;

  // The document as an order, or nothing when it is not one (not JSON, not an object, a mediation
  // kind or a network that is not a known number, a list that is not a list).
  static std::optional<AdOrder> Parse(const std::string& text);

  static constexpr std::size_t kMaxBytes = 256u << 10;
};

}  // namespace rp

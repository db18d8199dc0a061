#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/json/JsonFields.h"
#include "engine/json/JsonRules.h"
#include "services/ads/AdSettings.h"

namespace rp {

// The external mediation file: mediation kinds and the networks' orders and weights, which replace the
// built-in ones once it has been downloaded.
struct AdOrder {
  SupportedMediation bannerMediation = SupportedMediation::OrderMediation;
  SupportedMediation interstitialMediation = SupportedMediation::OrderMediation;
  SupportedMediation rewardedMediation = SupportedMediation::OrderMediation;
  std::vector<MediationSettings> advertisers;

  // The document as an order, or nothing when it is not one (not JSON, not an object, a value of the
  // wrong kind, a mediation kind or a network that is not a known number, an order or weight out of
  // range). Keys it lacks keep their defaults.
  static std::optional<AdOrder> Parse(const std::string& text);

  static const JsonFields<AdOrder>& Fields();
  // Every error of these refuses the whole file.
  static const JsonRules& Rules();

  static constexpr std::size_t kMaxBytes = 256u << 10;
  static constexpr int kMaxOrder = 1000000;
};

}  // namespace rp

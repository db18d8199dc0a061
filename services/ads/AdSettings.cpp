#include "services/ads/AdSettings.h"

#include <array>

namespace rp {

const char* AdvertiserName(SupportedAdvertisers advertiser) {
  static constexpr std::array<const char*, kSupportedAdvertiserCount> kNames = {
      "Admob",  "Vungle",   "AdColony", "Chartboost", "Unity",
      "Heyzap", "AppLovin", "Facebook", "MoPub",      "IronSource"};
  const auto index = static_cast<std::size_t>(advertiser);
  return index < kNames.size() ? kNames[index] : "Unknown";
}

const char* MediationName(SupportedMediation mediation) {
  return mediation == SupportedMediation::PercentMediation ? "PercentMediation" : "OrderMediation";
}

const char* ConsentName(int storedConsent) {
  switch (storedConsent) {
    case static_cast<int>(UserConsent::Accept):
      return "Accept";
    case static_cast<int>(UserConsent::Deny):
      return "Deny";
    default:
      return "Unset";
  }
}

const MediationSettings* AdSettings::GetAdvertiserSettings(SupportedAdvertisers network) const {
  for (const MediationSettings& m : mediationSettings)
    if (m.advertiser == network) return &m;
  return nullptr;
}

std::vector<PlatformSettings> AdSettings::GetPlaftormSettings(SupportedAdvertisers network) const {
  const AdvertiserSettings* entry = advertiser(network);
  return entry != nullptr ? entry->platformSettings : std::vector<PlatformSettings>{};
}

const AdvertiserSettings* AdSettings::advertiser(SupportedAdvertisers network) const {
  for (const AdvertiserSettings& a : advertiserSettings)
    if (a.advertiser == network) return &a;
  return nullptr;
}

}  // namespace rp

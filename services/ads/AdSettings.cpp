/*
 * Looks up ad settings and turns their enums into text. The two field tables tie the JSON keys of
 * the mediation file to struct members; they are built on first use and shared afterwards. The
 * lookups walk the settings lists from the front, so the first entry for a network wins.
 */
#include "services/ads/AdSettings.h"

#include <array>

namespace rp {

const char* AdvertiserName(SupportedAdvertisers advertiser) {
  // Names stand in the enum's order. The array's size is the constant, so a network counted there
  // but not named here would leave a null pointer that passes the bound check.
  static constexpr std::array<const char*, kSupportedAdvertiserCount> kNames = {
      "Admob",  "Vungle",   "AdColony", "Chartboost", "Unity",
      "Heyzap", "AppLovin", "Facebook", "MoPub",      "IronSource"};
  // A negative value becomes a huge index, so the one comparison below catches both ends.
  const auto index = static_cast<std::size_t>(advertiser);
  return index < kNames.size() ? kNames[index] : "Unknown";
}

const JsonFields<AdTypeSettings>& AdTypeSettings::Fields() {
  using A = AdTypeSettings;
  static const JsonFields<A> fields{{"adType", &A::adType},
                                    {"orderAndroid", &A::orderAndroid},
                                    {"orderiOS", &A::orderiOS},
                                    {"orderWindows", &A::orderWindows},
                                    {"weightAndroid", &A::weightAndroid},
                                    {"weightiOS", &A::weightiOS},
                                    {"weightWindows", &A::weightWindows},
                                    {"percentAndroid", &A::percentAndroid},
                                    {"percentiOS", &A::percentiOS},
                                    {"percentWindows", &A::percentWindows}};
  return fields;
}

const JsonFields<MediationSettings>& MediationSettings::Fields() {
  using M = MediationSettings;
  static const JsonFields<M> fields{{"advertiser", &M::advertiser},
                                    {"advertiserName", &M::advertiserName},
                                    {"bannerSettings", &M::bannerSettings},
                                    {"interstitialSettings", &M::interstitialSettings},
                                    {"rewardedSettings", &M::rewardedSettings}};
  return fields;
}

const char* MediationName(SupportedMediation mediation) {
  return mediation == SupportedMediation::PercentMediation ? "PercentMediation" : "OrderMediation";
}

// Takes the stored number, so 0 and values outside the enum read as Unset.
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

// The pointer leads into mediationSettings and holds only while that list is unchanged.
const MediationSettings* AdSettings::GetAdvertiserSettings(SupportedAdvertisers network) const {
  for (const MediationSettings& m : mediationSettings)
    if (m.advertiser == network) return &m;
  return nullptr;
}

// Returns a copy; an unknown network and one without platforms both give an empty list.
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

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/json/JsonFields.h"

namespace rp {

// The network that reports a completed video to the ads manager.
enum class AdType { Applovin = 0, Admob = 1, Unity = 2, Ironsource = 3, Adcolony = 4, Vungle = 5 };

enum class SupportedAdvertisers {
  Admob = 0,
  Vungle = 1,
  AdColony = 2,
  Chartboost = 3,
  Unity = 4,
  Heyzap = 5,
  AppLovin = 6,
  Facebook = 7,
  MoPub = 8,
  IronSource = 9,
};
inline constexpr int kSupportedAdvertiserCount = 10;

enum class SupportedMediation { OrderMediation = 0, PercentMediation = 1 };
enum class SupportedAdTypes { None = 0, Banner = 1, Interstitial = 2, Rewarded = 3 };
enum class UserConsent { Unset = 0, Accept = 1, Deny = 2 };

// The ids of the networks' cool-down timers.
enum class TimerButtonIDs {
  ApplovinInterID = 0,
  AdmobInterID = 1,
  UnityInterID = 2,
  IronsourceInterID = 3,
  ApplovinRewardID = 4,
  AdmobRewardID = 5,
  UnityRewardID = 6,
  IronsourceRewardID = 7,
  VungleInterID = 8,
  VungleRewardID = 9,
};

const char* AdvertiserName(SupportedAdvertisers advertiser);
const char* MediationName(SupportedMediation mediation);
const char* ConsentName(int storedConsent);

struct AdTypeSettings {
  SupportedAdTypes adType = SupportedAdTypes::None;
  int orderAndroid = 0;
  int orderiOS = 0;
  int orderWindows = 0;
  int weightAndroid = 0;
  int weightiOS = 0;
  int weightWindows = 0;
  int percentAndroid = 0;
  int percentiOS = 0;
  int percentWindows = 0;

  // Keys of the external mediation file.
  static const JsonFields<AdTypeSettings>& Fields();
};

struct MediationSettings {
  SupportedAdvertisers advertiser = SupportedAdvertisers::Admob;
  std::string advertiserName;
  AdTypeSettings bannerSettings;
  AdTypeSettings interstitialSettings;
  AdTypeSettings rewardedSettings;

  static const JsonFields<MediationSettings>& Fields();
};

struct PlatformSettings {
  std::string platform = "Android";
  bool enabled = true;
  std::string appId;
  std::string idBanner;
  std::string idInterstitial;
  std::string idRewarded;
  bool hasBanner = false;
  bool hasInterstitial = false;
  bool hasRewarded = true;
  bool directedForChildren = false;
};

// How the desktop stand-in of a network behaves: how long a video takes to load, how often a load
// finds one, and how long a video plays.
struct SimulatedNetworkSettings {
  float loadDelay = 2.0f;
  float fillRate = 1.0f;
  float videoSeconds = 15.0f;
};

struct AdvertiserSettings {
  SupportedAdvertisers advertiser = SupportedAdvertisers::Admob;
  bool useSDK = false;
  std::vector<PlatformSettings> platformSettings;
  SimulatedNetworkSettings simulation;
};

// The ad plugin's built-in settings ("AdSettingsData"): which networks are built in, their mediation
// orders and weights, their platform ids and the address of an external mediation file.
struct AdSettings {
  std::vector<MediationSettings> mediationSettings;
  std::vector<AdvertiserSettings> advertiserSettings;
  bool debugMode = false;
  SupportedMediation bannerMediation = SupportedMediation::OrderMediation;
  SupportedMediation interstitialMediation = SupportedMediation::OrderMediation;
  SupportedMediation rewardedMediation = SupportedMediation::OrderMediation;
  std::string externalFileUrl;

  // The first entry for the network, or null.
  const MediationSettings* GetAdvertiserSettings(SupportedAdvertisers network) const;
  std::vector<PlatformSettings> GetPlaftormSettings(SupportedAdvertisers network) const;
  const AdvertiserSettings* advertiser(SupportedAdvertisers network) const;
};

}  // namespace rp

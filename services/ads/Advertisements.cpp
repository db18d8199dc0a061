/*
 * Starts the ad networks, chooses one for each rewarded video and has the reward granted.
 * Initialize loads the settings, builds an adapter for each wanted network and ranks them; a
 * mediation file that arrives later changes the ranking through UpdateSettings. allAdvertisers_
 * owns the adapters, and rewarded_ holds indexes into it, best first, which the availability check
 * and both ways of choosing walk. A finished video comes back through CompleteRewardedVideo, which
 * counts it for the gate and then grants the first raised flag. setConfig has to come before
 * Initialize, because the remote switches are read while the adapters are built.
 */
#include "services/ads/Advertisements.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/http/Http.h"
#include "engine/log/Debug.h"
#include "engine/store/PlayerPrefs.h"
#include "services/ads/SimulatedAds.h"
#include "services/analytics/AppMetEvents.h"
#include "services/save/SaveKeys.h"
#include "services/settings/GetIds.h"

namespace rp {

namespace {

constexpr const char* kRewarded = "rewarded";

// The networks in the order they are started.
constexpr SupportedAdvertisers kStartOrder[] = {
    SupportedAdvertisers::Admob,      SupportedAdvertisers::Vungle,   SupportedAdvertisers::AdColony,
    SupportedAdvertisers::Chartboost, SupportedAdvertisers::Unity,    SupportedAdvertisers::Heyzap,
    SupportedAdvertisers::AppLovin,   SupportedAdvertisers::Facebook, SupportedAdvertisers::MoPub,
    SupportedAdvertisers::IronSource};

std::unique_ptr<ICustomAds> SimulatedNetwork(Advertisements& ads, const AdvertiserSettings& entry) {
  return std::make_unique<SimulatedAds>(ads, entry.advertiser, entry.simulation);
}

bool Connection() {
  return GetIds::Current().NetworkAvailabilty;
}

}  // namespace

Advertisements::Advertisements(SettingsLoader loadSettings, AdapterFactory factory)
    : loadSettings_(std::move(loadSettings)),
      factory_(factory ? std::move(factory) : AdapterFactory(SimulatedNetwork)),
      adManager_() {}

// Null without a running engine, and also when the installed manager is of another class, such as
// NoAdNetworks.
Advertisements* Advertisements::Instance() {
  if (!Engine::HasCurrent()) return nullptr;
  return dynamic_cast<Advertisements*>(&Ads::Current());
}

// The new length counts for cool-downs started from now on; StartTimer reads it once, at the
// start.
void Advertisements::setConfig(const JsonDatasClass& config) {
  config_ = config;
  adManager_.setHours(config.AdsTimer);
}

void Advertisements::debugLog(const std::string& line) const {
  if (debug_) Debug::Log(line);
}

// --- start-up -------------------------------------------------------------------------------------------

void Advertisements::Initialize() {
  if (initialized_) return;
  initialized_ = true;
  // Consent is asked by the game's own first-run window; the networks get what is stored, at once.
  ContinueInitialization();
}

// Six networks need three things: useSDK, their remote switch and an enable flag that is on. The
// others need only useSDK.
bool Advertisements::wanted(const AdvertiserSettings& entry) const {
  if (!entry.useSDK) return false;
  const SupportedAdvertisers n = entry.advertiser;
  const auto on = [&](bool remoteSwitch) { return remoteSwitch && adManager_.anyEnabled(n); };
  switch (n) {
    case SupportedAdvertisers::Admob:
      return on(config_.is_Admob);
    case SupportedAdvertisers::Vungle:
      return on(config_.is_Vungle);
    case SupportedAdvertisers::AdColony:
      return on(config_.is_Adcolony);
    case SupportedAdvertisers::Unity:
      return on(config_.is_Unity);
    case SupportedAdvertisers::AppLovin:
      return on(config_.is_Applovin);
    case SupportedAdvertisers::IronSource:
      return on(config_.is_Ironsource);
    default:
      return true;
  }
}

void Advertisements::ContinueInitialization() {
  std::optional<AdSettings> settings = loadSettings_ ? loadSettings_() : std::nullopt;
  if (!settings) {
    Debug::LogError(kNotConfigured);
    return;
  }
  adSettings_ = std::move(*settings);
  rewardedMediation_ = adSettings_.rewardedMediation;
  debug_ = adSettings_.debugMode;
  // Comes before the loop, because wanted() reads the flags that Resume sets from the running
  // cool-downs.
  adManager_.Resume();
  for (SupportedAdvertisers network : kStartOrder) {
    const AdvertiserSettings* entry = adSettings_.advertiser(network);
    if (entry == nullptr || !wanted(*entry)) continue;
    Advertiser a;
    a.advertiserScript = factory_(*this, *entry);
    // Leaving out a network for which the factory returns null keeps every stored adapter
    // non-null, which the other methods rely on.
    if (!a.advertiserScript) continue;
    a.advertiser = network;
    // Without an entry the order and weight stay 0, and the network is unranked unless the
    // mediation file gives it a number.
    if (const MediationSettings* m = adSettings_.GetAdvertiserSettings(network)) a.mediationSettings = *m;
    a.platformSettings = adSettings_.GetPlaftormSettings(network);
    allAdvertisers_.push_back(std::move(a));
  }
  debugLog(std::string("User GDPR consent is set to: ") + ConsentName(GetUserConsent()));
  debugLog(std::string("User CCPA consent is set to: ") + ConsentName(GetCCPAConsent()));
  for (Advertiser& a : allAdvertisers_)
    a.advertiserScript->InitializeAds(GetUserConsent(), GetCCPAConsent(), a.platformSettings);
  // The built-in ranking is in force first, so videos can be chosen while the file is on its way
  // or if it fails.
  ApplySettings();
  LoadFile();
}

// Rebuilds rewarded_ from the current settings; a key of 0 leaves a network out. With Admob 2,
// Vungle 0 and Unity 1 the order mode gives Unity, Admob; the same numbers as weights give Admob,
// Unity.
void Advertisements::ApplySettings() {
  debugLog(std::string("Rewarded mediation type: ") + MediationName(rewardedMediation_));
  const bool percent = rewardedMediation_ == SupportedMediation::PercentMediation;
  const auto key = [&](std::size_t i) {
    const AdTypeSettings& r = allAdvertisers_[i].mediationSettings.rewardedSettings;
    return percent ? r.weightAndroid : r.orderAndroid;
  };
  rewarded_.clear();
  for (std::size_t i = 0; i < allAdvertisers_.size(); ++i)
    if (key(i) != 0) rewarded_.push_back(i);
  // Stable, so networks with equal keys keep their start order.
  std::stable_sort(rewarded_.begin(), rewarded_.end(),
                   [&](std::size_t a, std::size_t b) { return percent ? key(a) > key(b) : key(a) < key(b); });
}

void Advertisements::LoadFile() {
  const std::string& url = adSettings_.externalFileUrl;
  // rfind with position 0 matches only at the start of the text, and http covers https too. Any
  // other address leaves the built-in order.
  if (url.empty() || (url.rfind("http", 0) != 0 && url.rfind("file", 0) != 0)) return;
  debugLog("URL: " + url);
  HttpOptions options;
  options.maxBytes = AdOrder::kMaxBytes;
  // The address is the build's own setting, so a file address may be read.
  options.allowFile = true;
  mediationFile_ = Http::Get(url, options);
  mediationFile_.onDone([this, url](const HttpResponse& reply) {
    if (!reply.ok()) {
      Debug::LogWarning("ads: the mediation file " + url + " could not be had (" + reply.error +
                        "); the built-in order stays");
      return;
    }
    const std::optional<AdOrder> order = AdOrder::Parse(reply.body);
    if (!order) {
      Debug::LogWarning(debug_ ? std::string("File was not in correct format")
                               : "ads: the mediation file " + url +
                                     " is no mediation order; the built-in order stays");
      return;
    }
    UpdateSettings(*order);
  });
}

void Advertisements::UpdateSettings(const AdOrder& adOrder) {
  rewardedMediation_ = adOrder.rewardedMediation;
  for (const MediationSettings& m : adOrder.advertisers) {
    bool found = false;
    for (Advertiser& a : allAdvertisers_) {
      if (a.advertiser != m.advertiser) continue;
      // The whole block is replaced: a key the file leaves out is now 0, so an entry without
      // orderAndroid drops out of the order mode. If a network is listed twice, the last entry
      // wins; one not listed keeps its block.
      a.mediationSettings = m;
      found = true;
    }
    if (!found)
      Debug::LogWarning(std::string("ads: the mediation file names ") + AdvertiserName(m.advertiser) +
                        ", which is not started; skipped");
  }
  debugLog("File Config Loaded");
  ApplySettings();
}

// --- choosing and showing -------------------------------------------------------------------------------

std::vector<SupportedAdvertisers> Advertisements::rewardedAdvertisers() const {
  std::vector<SupportedAdvertisers> out;
  for (std::size_t i : rewarded_) out.push_back(allAdvertisers_[i].advertiser);
  return out;
}

ICustomAds* Advertisements::adapter(SupportedAdvertisers network) const {
  for (const Advertiser& a : allAdvertisers_)
    if (a.advertiser == network) return a.advertiserScript.get();
  return nullptr;
}

// Asks ranked networks only: a loaded video of a network with key 0 does not count, as neither way
// of choosing would reach it.
bool Advertisements::IsRewardVideoAvailable() {
  return std::any_of(rewarded_.begin(), rewarded_.end(), [&](std::size_t i) {
    return allAdvertisers_[i].advertiserScript->IsRewardVideoAvailable();
  });
}

Advertisements::Advertiser* Advertisements::UseOrder() {
  for (std::size_t i : rewarded_)
    if (allAdvertisers_[i].advertiserScript->IsRewardVideoAvailable()) return &allAdvertisers_[i];
  return nullptr;
}

// Draws a network in proportion to its weight, using running sums. Weights 50, 30 and 20 give 50,
// 80 and 100; a draw of 49 takes the first and 50 the second, since the first sum above r wins.
Advertisements::Advertiser* Advertisements::UsePercent() {
  std::vector<std::pair<Advertiser*, int>> candidates;
  int total = 0;
  for (std::size_t i : rewarded_) {
    Advertiser& a = allAdvertisers_[i];
    // Skipped before the sum, so the ready networks share the whole range: without the second one
    // above, the sums are 50 and 70.
    if (!a.advertiserScript->IsRewardVideoAvailable()) continue;
    total += a.mediationSettings.rewardedSettings.weightAndroid;
    candidates.emplace_back(&a, total);
  }
  // With no ready network the total is 0, no draw is made and the method ends with null.
  const int r = total > 0 ? Random::Range(0, total) : 0;
  for (const auto& [a, sum] : candidates)
    debugLog(std::string(AdvertiserName(a->advertiser)) + " weight " + std::to_string(sum));
  for (const auto& [a, sum] : candidates) {
    if (sum <= r) continue;
    debugLog(std::string("SHOW AD FROM: ") + AdvertiserName(a->advertiser) + " weight " + std::to_string(r));
    return a;
  }
  return nullptr;
}

void Advertisements::ShowRewardedVideo() {
  Advertiser* a = rewardedMediation_ == SupportedMediation::PercentMediation ? UsePercent() : UseOrder();
  if (a == nullptr) return;
  debugLog(std::string("Rewarded video loaded from ") + AdvertiserName(a->advertiser));
  a->advertiserScript->ShowRewardVideo(CompleteMethod);
}

// Has no effect on rewards: those are granted through CompleteRewardedVideo.
void Advertisements::CompleteMethod(bool /*completed*/, const std::string& /*advertiser*/) {}

void Advertisements::AdNotAvailablePopUp() {
  Engine::Current().system<Device>().showToast(kNoAdToast);
}

void Advertisements::Tick(float seconds) {
  for (Advertiser& a : allAdvertisers_) a.advertiserScript->Tick(seconds);
  adManager_.Tick(seconds);
}

// --- a completed video ----------------------------------------------------------------------------------

void Advertisements::CompleteRewardedVideo(AdType adType) {
  // The gate's count and the reward reach the saved file together: a game killed in between neither
  // counts a video it did not pay nor pays one it did not count.
  PlayerPrefs::Batch completion;
  gate(adType);
  grantFirstFlag();
}

// Only these two networks are counted; videos of the others start no cool-down.
void Advertisements::gate(AdType adType) {
  if (adType == AdType::Vungle) gateNetwork("Vungle", adManager_.VungleRewardCount, AdManager::kVungleTimer);
  if (adType == AdType::Ironsource)
    gateNetwork("Ironsource", adManager_.IronsourceRewardCount, AdManager::kIronsourceTimer);
}

void Advertisements::gateNetwork(const std::string& name, const std::string& countKey, std::size_t timer) {
  Debug::LogError(name + " Close");
  const int count = PlayerPrefs::GetInt(countKey) + 1;
  PlayerPrefs::SetInt(countKey, count);
  // With AdsOff_Count 3 the counts 1 and 2 return here; the third video starts the cool-down and
  // the count begins again at 0. A value of 1 or less does so on each video.
  if (count <= config_.AdsOff_Count - 1) return;
  adManager_.StartTimer(timer);
  Debug::LogError(name + " is turned off");
  PlayerPrefs::SetInt(countKey, 0);
}

// Grants one flag per video, the lowest-numbered one; others stay raised for later videos.
void Advertisements::grantFirstFlag() {
  // Stays empty when no flag is raised; an empty value also differs from time_2x in the last test,
  // so the game speed goes back to 1 in that case too.
  std::optional<RewardFlag> first;
  for (int i = 0; i < kRewardFlagCount && !first; ++i)
    if (flags_.test(static_cast<std::size_t>(i))) first = static_cast<RewardFlag>(i);
  if (first) {
    // The double reward stays raised: collecting the level pays it and clears it.
    if (*first != RewardFlag::coins_2x) ClearFlag(*first);
    if (*first != RewardFlag::levelSkip && AppMetEvents::Instance)
      AppMetEvents::Instance->VideoAdsWatch(kRewarded, "watched", RewardIdentifier(*first), Connection());
    if (grants_ != nullptr) {
      grants_->Grant(*first);
    } else {
      Debug::LogWarning("ads: a video was watched but no scene takes its reward " + RewardIdentifier(*first));
    }
  }
  // The double-speed boost sets its own speed.
  if (first != RewardFlag::time_2x) Time::setTimeScale(1.0f);
}

// --- consent --------------------------------------------------------------------------------------------

void Advertisements::SetUserConsent(bool accept) {
  // 1 and 2 are Accept and Deny of UserConsent; 0 is left for a key that was not stored, as
  // GetConsent returns it then.
  PlayerPrefs::SetInt(keys::kUserConsent, accept ? 1 : 2);
  updateConsent();
}

void Advertisements::SetCCPAConsent(bool accept) {
  PlayerPrefs::SetInt(keys::kCcpaConsent, accept ? 1 : 2);
  updateConsent();
}

void Advertisements::updateConsent() {
  // Before the start there is no adapter to tell: ContinueInitialization hands the stored answers
  // to each one.
  if (!initialized_) return;
  for (Advertiser& a : allAdvertisers_) a.advertiserScript->UpdateConsent(GetUserConsent(), GetCCPAConsent());
}

int Advertisements::GetUserConsent() {
  return GetConsent(keys::kUserConsent);
}
int Advertisements::GetCCPAConsent() {
  return GetConsent(keys::kCcpaConsent);
}
bool Advertisements::UserConsentWasSet() {
  return ConsentWasSet(keys::kUserConsent);
}
bool Advertisements::CCPAConsentWasSet() {
  return ConsentWasSet(keys::kCcpaConsent);
}
int Advertisements::GetConsent(const std::string& key) {
  return PlayerPrefs::GetInt(key, 0);
}
// Looks for the key, not its value, so a refusal counts as an answer too.
bool Advertisements::ConsentWasSet(const std::string& key) {
  return PlayerPrefs::HasKey(key);
}

}  // namespace rp

#pragma once

#include <bitset>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/http/HttpRequest.h"
#include "services/ads/AdManager.h"
#include "services/ads/AdOrder.h"
#include "services/ads/AdSettings.h"
#include "services/ads/AdsAvailability.h"
#include "services/ads/ICustomAds.h"
#include "services/ads/JsonDatasClass.h"
#include "services/ads/RewardGrants.h"
#include "services/ads/VideoScreen.h"

namespace rp {

// The ads manager of the app, alive for its whole run: it starts one adapter per built-in network with
// the player's consent, orders them by the mediation settings (a fixed order, or a draw by weight),
// shows a rewarded video through the one it picks, and pays a completed video: the ad gate counts the
// gated networks' videos and cools them down, then the first raised reward flag is granted by the game.
class Advertisements : public AdsAvailability {
 public:
  struct Advertiser {
    std::unique_ptr<ICustomAds> advertiserScript;
    SupportedAdvertisers advertiser = SupportedAdvertisers::Admob;
    MediationSettings mediationSettings;
    std::vector<PlatformSettings> platformSettings;
  };
  using SettingsLoader = std::function<std::optional<AdSettings>()>;
  using AdapterFactory =
      std::function<std::unique_ptr<ICustomAds>(Advertisements&, const AdvertiserSettings&)>;
  // Fetches a text; the answer is nothing when it could not be had.
  using Downloader =
      std::function<void(const std::string& url, std::function<void(std::optional<std::string>)>)>;

  static constexpr const char* kNotConfigured =
      "Tovik Ads Plugin is not properly configured. Go to Window->Tovik->Ads to set up the plugin. See the "
      "documentation";
  static constexpr const char* kNoAdToast = "Please try again, there is not any ad to show";

  // `loadSettings` gives the built-in "AdSettingsData" (nothing when it is missing); without a factory
  // every network is a simulated one.
  explicit Advertisements(SettingsLoader loadSettings, AdapterFactory factory = {});

  // The running app's ads manager, or null when the build has none.
  static Advertisements* Instance();

  // --- what the screens use ------------------------------------------------------------------------------
  bool IsRewardVideoAvailable() override;
  void RaiseFlag(RewardFlag flag) override { flags_.set(static_cast<std::size_t>(flag)); }
  bool IsFlagRaised(RewardFlag flag) const override { return flags_.test(static_cast<std::size_t>(flag)); }
  void ClearFlag(RewardFlag flag) override { flags_.reset(static_cast<std::size_t>(flag)); }
  void ShowRewardedVideo() override;
  // Once per run: later calls do nothing, even after the remote configuration changed.
  void Initialize() override;
  void Tick(float seconds) override;

  // --- what the adapters call
  // ------------------------------------------------------------------------------- A viewer earned the
  // reward of a video of this network.
  void CompleteRewardedVideo(AdType adType);
  void AdNotAvailablePopUp();
  // Does nothing: a video pays only through CompleteRewardedVideo.
  static void CompleteMethod(bool completed, const std::string& advertiser);
  void debugLog(const std::string& line) const;

  // --- consent
  // ----------------------------------------------------------------------------------------------
  void SetUserConsent(bool accept);
  void SetCCPAConsent(bool accept);
  static int GetUserConsent();
  static int GetCCPAConsent();
  static bool UserConsentWasSet();
  static bool CCPAConsentWasSet();
  static int GetConsent(const std::string& key);
  static bool ConsentWasSet(const std::string& key);

  // Applies an external mediation file.
  void UpdateSettings(const AdOrder& adOrder);

  // --- the parts the app installs
  // --------------------------------------------------------------------------- The remote ad configuration;
  // a later one reaches only a manager that has not initialised yet.
  void setConfig(const JsonDatasClass& config);
  const JsonDatasClass& config() const { return config_; }
  AdManager& adManager() { return adManager_; }
  void setGrants(RewardGrants* grants) { grants_ = grants; }
  RewardGrants* grants() const { return grants_; }
  void setVideoScreen(VideoScreen* screen) { videoScreen_ = screen; }
  VideoScreen* videoScreen() const { return videoScreen_; }

  bool initialized() const { return initialized_; }
  SupportedMediation rewardedMediation() const { return rewardedMediation_; }
  const std::vector<Advertiser>& allAdvertisers() const { return allAdvertisers_; }
  // The rewarded networks in mediation order.
  std::vector<SupportedAdvertisers> rewardedAdvertisers() const;
  ICustomAds* adapter(SupportedAdvertisers network) const;
  // The network the next video would come from (UseOrder or UsePercent); a percent pick draws.
  Advertiser* UseOrder();
  Advertiser* UsePercent();

 private:
  void ContinueInitialization();
  bool wanted(const AdvertiserSettings& entry) const;
  void ApplySettings();
  void LoadFile();
  void gate(AdType adType);
  void gateNetwork(const std::string& name, const std::string& countKey, std::size_t timer);
  void grantFirstFlag();
  void updateConsent();

  SettingsLoader loadSettings_;
  AdapterFactory factory_;
  AdManager adManager_;
  JsonDatasClass config_;
  AdSettings adSettings_;
  bool initialized_ = false;
  bool debug_ = false;
  SupportedMediation rewardedMediation_ = SupportedMediation::OrderMediation;
  std::vector<Advertiser> allAdvertisers_;
  std::vector<std::size_t> rewarded_;
  std::bitset<kRewardFlagCount> flags_;
  RewardGrants* grants_ = nullptr;
  VideoScreen* videoScreen_ = nullptr;
  HttpRequest mediationFile_;
};

}  // namespace rp

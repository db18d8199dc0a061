#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/http/HttpResponse.h"
#include "engine/render/Display.h"
#include "services/settings/NewJsonDatasClass.h"

namespace rp {

// The game settings record: every tunable number of the economy, the live switches and the texts the
// maker can change without a release, each with its built-in default. The remote settings document
// overwrites most of them at start. One record lives for the whole run and watches the network.
class GetIds : public Behaviour {
 public:
  static Ref<GetIds> Instance;
  static bool isAlreadyOpen;
  static bool isAlreadySend;
  static bool isAlreadyCreate;
  static bool dataNotLoadCount;

  // Empty: no settings document is fetched (the app sets the address it was given).
  std::string jsonURL;
  // Real seconds one attempt at the document may take.
  double documentTimeoutSeconds = 10.0;
  int Start_Gold = 2000;
  int Start_Gems = 100;
  int LevelCompleteReward_StartCoin = 25;
  int LevelCompleteReward_MinCoin = 50;
  int LevelCompleteReward_MaxCoin = 75;
  int UpgradeIncrementCoin = 250;
  int Coin_Reward_Amt = 1000;
  int Coin_Reward_Mul = 1;
  int Coin_Reward_MaxMultiplier = 1;
  int Gems_Reward_Amt = 50;
  int Castle_Health = 20;
  int Time_2x_Min = 2;
  int Coin_2x_Min = 2;
  int OfflineEarn_ResetTime = 8;
  int OfflineTotalReward = 4109;
  int Canon_Enemy_TotalKill = 100000;
  int Canon_Boss_TotalKill = 100000;
  float Canon_CoolTime_1 = 4.5f;
  float Canon_CoolTime_2 = 4.0f;
  float Canon_CoolTime_3 = 3.5f;
  float Enemy_Kill_Gold = 0.1f;
  float OfflineEarn_Rate = 8.56f;
  float Canon_Enemy_Multiplier = 0.003f;
  float Canon_Boss_Multiplier = 0.01f;
  float Enemy_Speed = 4.5f;
  std::string Coin_Reward_Txt = "1K";
  std::string Gems_Reward_Txt = "50";
  std::string Game_Version;
  std::string Privacy_URL = "https://halvorn.games/privacy";
  std::string Term_Cond_URL = "https://halvorn.games/terms";
  std::string Contact_URL = "https://halvorn.games/contact";
  bool Show_ContactUs = false;
  int power_1 = 80;
  int power_2 = 70;
  int power_3 = 60;
  int power_4 = 50;
  int power_5 = 40;
  int power_6 = 30;
  int power_7 = 20;
  int random = 10;
  int vip_coinperkillmultiplier = 3;
  int vip_offlinecoinmultiplier = 2;
  int goldMin = 1500;
  int goldMax = 3400;
  int gemsMin = 26;
  int gemsMax = 50;
  int chestGoldMin = 800;
  int chestGoldMax = 2400;
  int chestGemsMin = 60;
  int chestGemsMax = 150;
  std::string noticeVipDescription;
  bool Vipnoticeactive = false;
  float MinVersion = 0.0f;
  float MaxVersion = 0.0f;
  float update_OlderVersion_Code = 0.0f;
  bool updateActive = false;
  bool inAppPromoActive = false;
  std::string inAppPromoTitle;
  std::string inAppPromoImageURL;
  std::string appOpenURL;
  std::shared_ptr<const ImageRGBA> appPromoOpenImage;
  std::vector<std::string> inAppPromoTitles;
  std::vector<std::string> inAppPromoImageURLs;
  std::vector<std::string> appOpenURLs;
  std::string shareSubject = "Share With";
  std::string shareText = "Let's Play The Game And Protect Our Castle!,";
  std::string imageURL;
  std::shared_ptr<const ImageRGBA> shareImageTex;
  bool unityNotificationactive = false;
  bool offlineEarnNotificationActive = false;
  float SendAfterHours = 6.0f;
  std::vector<std::string> Title;
  std::vector<std::string> DescriptionText;
  std::string offlineEarnTitle;
  std::string offlineEarnDescriptionText;
  bool NetworkAvailabilty = false;
  bool isPopup = false;
  bool isDownloaded = false;

  void Awake() override;
  // Begins the settings download.
  void Start() override;
  // Every physics step: reachability from the device; without it the no-network window opens.
  void FixedUpdate() override;

  Routine GetData();
  Routine GetImage(std::string url);
  Routine GetAppPromoImage(std::string url);

  // The release as a number ("1.4" reads 1.4); text that does not read as one counts as 0.
  static float VersionNumber(const std::string& text);

  // The settings document is on its way (the boot waits for it, so that the first start's balances
  // and the first level already use it).
  bool downloading() const { return _downloading; }
  // The downloaded document's text over the record, as GetData applies it.
  void applyDocument(const std::string& body);

  // The record of the running app, or the defaults when none exists (tests of single screens).
  static const GetIds& Current();

 private:
  void onDownloadFailed(const HttpResponse& reply);
  void fillNotificationTexts(const NewJsonDatasClass& document);
  void choosePromotion(const NewJsonDatasClass::InGamePromotion& promotion);
  void checkForUpdates();

  bool _downloading = false;
};

}  // namespace rp

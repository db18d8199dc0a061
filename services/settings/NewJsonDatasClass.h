#pragma once

#include <string>
#include <vector>

#include "engine/json/JsonFields.h"
#include "engine/json/JsonRules.h"

namespace rp {

class GetIds;

// The remote settings document as the maker publishes it. It is read fresh: a key the document lacks
// reads as zero, false or empty, and is copied into the settings record as such.
struct NewJsonDatasClass {
  struct BossKill {
    int goldMin = 0, goldMax = 0, gemsMin = 0, gemsMax = 0;
    static const JsonFields<BossKill>& Fields();
  };
  struct PowerUps {
    int power_1 = 0, power_2 = 0, power_3 = 0, power_4 = 0, power_5 = 0, power_6 = 0, power_7 = 0, random = 0;
    static const JsonFields<PowerUps>& Fields();
  };
  struct Offers {
    int vip_coinperkillmultiplier = 0, vip_offlinecoinmultiplier = 0;
    static const JsonFields<Offers>& Fields();
  };
  struct OfflineEarn {
    int ResetTime = 0, RewardAfterReset = 0;
    float RewardPerMinute = 0.0f;
    static const JsonFields<OfflineEarn>& Fields();
  };
  struct UpdateNotice {
    bool Vipactive = false;
    std::string Vip_Description;
    float MinVersion = 0.0f, MaxVersion = 0.0f;
    static const JsonFields<UpdateNotice>& Fields();
  };
  struct InGamePromotion {
    bool active = false;
    std::vector<std::string> Title, ImageURL, OpenURL;
    static const JsonFields<InGamePromotion>& Fields();
  };
  struct UpdateVersion {
    bool active = false;
    float OlderVersion_Code = 0.0f;
    static const JsonFields<UpdateVersion>& Fields();
  };
  struct ShareButton {
    std::string shareSubject, shareText, imageURL;
    static const JsonFields<ShareButton>& Fields();
  };
  struct UnityNotification {
    bool active = false, offlineEarnActive = false;
    float SendAfterHours = 0.0f;
    std::vector<std::string> Title, DescriptionText;
    std::string offlineEarnTitle, offlineEarnDescriptionText;
    static const JsonFields<UnityNotification>& Fields();
  };

  std::string Coin_Reward_Txt, Gems_Reward_Txt, Game_Version, Privacy_URL, Term_Cond_URL, Contact_URL;
  bool Show_ContactUs = false;
  int Start_Gold = 0, Start_Gems = 0, LevelCompleteReward_StartCoin = 0, LevelCompleteReward_MinCoin = 0,
      LevelCompleteReward_MaxCoin = 0, UpgradeIncrementCoin = 0, Coin_Reward_Amt = 0,
      Coin_Reward_MaxMultiplier = 0, Gems_Reward_Amt = 0, Time_2x_Min = 0, Coin_2x_Min = 0, Castle_Health = 0;
  float Canon_CoolTime_1 = 0.0f, Canon_CoolTime_2 = 0.0f, Canon_CoolTime_3 = 0.0f, Enemy_Kill_Gold = 0.0f,
        Enemy_Speed = 0.0f;
  // Read but never copied: the catapult's damage factors always keep their built-in values.
  int Canon_Enemy_TotalKill = 0, Canon_Boss_TotalKill = 0;
  float Canon_Enemy_Multiplier = 0.0f, Canon_Boss_Multiplier = 0.0f;
  BossKill bossKill;
  BossKill chestMoney;
  PowerUps powerUps;
  Offers offers;
  OfflineEarn offlineEarn;
  UpdateNotice updateNotice;
  InGamePromotion inGame_Promotion;
  UpdateVersion updateVersion;
  ShareButton shareButton;
  UnityNotification unityNotification;

  static const JsonFields<NewJsonDatasClass>& Fields();
  // The values that keep the game playable, for the settings linter.
  static const JsonRules& Rules();

  // The nested objects that come before the share picture's address is known.
  void applyEarlyObjects(GetIds& ids) const;
  // "UnityNotification" (its scalars), "UpdateVersion" and the top-level keys.
  void applyLateValues(GetIds& ids) const;
};

}  // namespace rp

/*
 * Turns game happenings into named analytics events. Each event method adds its parameters to the
 * shared eventParameters list in the order they should appear, then calls report, which sends the
 * list and empties it for the next event. User name, coins and gems are read from the saved game
 * and date and time from the device, so these values are those of the moment of the call.
 */
#include "services/analytics/AppMetEvents.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/device/Device.h"
#include "services/ads/AdsAvailability.h"
#include "services/analytics/Analytics.h"
#include "services/save/SaveKeys.h"
#include "services/save/SavedInt.h"
#include "services/settings/GetIds.h"

namespace rp {

Ref<AppMetEvents> AppMetEvents::Instance;

namespace {
std::string Text(int value) {
  return std::to_string(value);
}
}  // namespace

void AppMetEvents::Awake() {
  // The boot scene reports too: the reporter made there serves the whole run.
  if (RegisterInstance(Instance, this)) DontDestroyOnLoad(gameObject());
}

// Halves round away from zero, as the level time has always been shown.
std::string AppMetEvents::FormatSeconds(float seconds) {
  // std::round settles the halves before formatting, which on its own rounds them to even: 2.5
  // gives "3" here but would print as "2".
  return fmt::format("{:.0f}", std::round(seconds));
}

std::string AppMetEvents::userName() {
  return PlayerPrefs::GetString(keys::kUsername);
}

int AppMetEvents::coins() {
  return SavedInt::Truncated(keys::kMoney);
}

int AppMetEvents::gems() {
  return SavedInt::Get(keys::kGems, SavedInt::kAmount);
}

std::string AppMetEvents::date() {
  Device& device = Engine::Current().system<Device>();
  return device.localDate(device.now());
}

std::string AppMetEvents::time() {
  Device& device = Engine::Current().system<Device>();
  return device.localTime12(device.now());
}

void AppMetEvents::report(const std::string& name) {
  Engine::Current().system<Analytics>().client().ReportEvent(name, eventParameters);
  // Without this the next event would carry these parameters too. The client receives a reference
  // to the list, so it must copy whatever it needs after ReportEvent returns.
  eventParameters.clear();
}

void AppMetEvents::SessionCount(int No) {
  add("Vip_User", No);
  add("Open_Date", date());
  add("Open_Time", time());
  report("UserSession_Count");
}

void AppMetEvents::ButtonEvent(const std::string& type) {
  // The button's name is the key and the value is fixed, so type "Shop" sends Shop = Click. The
  // explicit std::string keeps the value a text, since a bare literal is a pointer and can convert
  // to the boolean kind of AnalyticsValue.
  add(type, std::string("Click"));
  report("Button_Click");
}

void AppMetEvents::PopUpShowEvent(const std::string& type) {
  add(type, std::string("Click"));
  report("PopUp_Show");
}

void AppMetEvents::DataNotLoadEvent() {
  add("is_Load", std::string("No"));
  report("DataNot_Load");
}

void AppMetEvents::NotificationOpenDetect() {
  // Sent as the number 1 for each opening; no running total is kept here.
  add("Open_Count", 1);
  report("OpenBy_Notification");
}

void AppMetEvents::FirstTimeUser() {
  add("TermAccepted_User_Count", 1);
  add("Date", date());
  add("Time", time());
  report("New_Users");
}

void AppMetEvents::LevelFinishEvent(int _level, int enemyKill, int bossKill, int coinCount, int gemsCount,
                                    float _levelTime, int _rewardCoins, const std::string& claim2x,
                                    int levelTry) {
  add("UserName", userName());
  add("IS_VIP", std::string("YES"));
  add("Level_No", Text(_level));
  // Coins and gems are the saved balances right now, so they include this level's reward only if
  // the caller has already saved it. Text sends the numbers as strings, and dropping it would
  // change the kind the client receives.
  add("Coins_Left", Text(coins()));
  add("Gems_Left", Text(gems()));
  add("LevelRewardCoin", Text(_rewardCoins));
  add("2xReward_Claim", claim2x);
  add("level_Complete_try", Text(levelTry));
  add("level_time", FormatSeconds(_levelTime));
  add("total_enemy_kill", Text(enemyKill));
  add("total_boss_kill", Text(bossKill));
  add("bossKill_coinCollect_Count", Text(coinCount));
  add("bossKill_gemsCollect_Count", Text(gemsCount));
  report("Level_Finish");
}

void AppMetEvents::LevelFailedEvent(int _level, int totalEnemy, int totalBoss, int enemyKill, int bossKill,
                                    float _levelTime, const std::string& skipuse) {
  add("UserName", userName());
  add("Level_No", Text(_level));
  add("SkipLevelAd_Watch", skipuse);
  add("total_enemies", Text(totalEnemy));
  add("total_enemy_kill", Text(enemyKill));
  add("total_boss", Text(totalBoss));
  add("total_boss_kill", Text(bossKill));
  // Rounded as in LevelFinishEvent, so both events give the level time in the same whole seconds.
  add("level_time", FormatSeconds(_levelTime));
  add("Coins_Left", Text(coins()));
  add("Gems_Left", Text(gems()));
  report("Level_Failed");
}

void AppMetEvents::VideoAdsStartded(const std::string& /*adType*/, const std::string& _placement,
                                    bool connection) {
  add("placement", _placement);
  add("result", std::string("start"));
  // Goes out as a boolean, unlike the balances, which are sent as text.
  add("connection", connection);
  report("video_ads_started");
}

void AppMetEvents::VideoAdsWatch(const std::string& /*adType*/, const std::string& _result,
                                 const std::string& _placement, bool connection) {
  add("placement", _placement);
  add("result", _result);
  add("connection", connection);
  const GetIds& ids = GetIds::Current();
  // The placements compared here are texts from RewardIdentifier and must match them letter for
  // letter. Any other placement sends just the three parameters above. An amount of 500 with a
  // multiplier of 2 reports 1000 coins received.
  if (_placement == "get_Gold") {
    add("recieve_rewards", ids.Coin_Reward_Amt * ids.Coin_Reward_Mul);
    add("coins_balance", Text(coins()));
  } else if (_placement == "level_2xCoin") {
    const int reward = SavedInt::Get(keys::kLastLevelReward, SavedInt::kAmount);
    // The flag tells whether the doubled reward is still pending, so this has to run before
    // coins_2x is cleared: a last reward of 150 reports 300 with the flag raised and 150 without
    // it.
    add("recieve_rewards", Ads::Current().IsFlagRaised(RewardFlag::coins_2x) ? reward * 2 : reward);
    add("coins_balance", Text(coins()));
  } else if (_placement == "get_gems") {
    add("recieve_gems", ids.Gems_Reward_Amt);
    // Amounts received go out as numbers but balances as text, and the balance includes the reward
    // only if it was saved before this call.
    add("gems_balance", Text(gems()));
  }
  report("rewardads_watch");
}

void AppMetEvents::AdNotAvailableEvent(const std::string& /*adType*/, const std::string& _result,
                                       const std::string& _placement, bool connection) {
  add("placement", _placement);
  add("result", _result);
  add("connection", connection);
  report("video_ads_not_load");
}

void AppMetEvents::UsePowers(const std::string& name, int price) {
  add("power_name", name);
  add("price", Text(price));
  // The balance is read from the save, so it shows the price taken off only if the caller has
  // saved the purchase first.
  add("gems_balance", Text(gems()));
  report("Powers_Used");
}

void AppMetEvents::UpgradeItems(const std::string& warriorType, const std::string& level) {
  // The item is the key and its level the value, so each item appears under its own parameter
  // name.
  add(warriorType, level);
  report("Upgrade");
}

}  // namespace rp

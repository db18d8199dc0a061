/*
 * Fires analytics events and reads back what the component wrote: one JSON object per line in
 * analytics.jsonl under the test world's data folder. The tests first seed saved preferences, the
 * ad reward flag or a pinned clock, since the events draw on them, and then compare event names,
 * parameter keys and the kinds of the values. JSON that keeps insertion order is used, so the
 * order of the keys is part of what is checked. Events pile up in the file during a test, so tests
 * with several rounds look at its last lines.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/device/Device.h"
#include "services/ads/AdsAvailability.h"
#include "services/analytics/AppMetEvents.h"
#include "services/save/SaveKeys.h"
#include "services/settings/GetIds.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

using Json = nlohmann::ordered_json;

class AppMetEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    events = GameObject::Create("analytics")->AddComponent<AppMetEvents>();
    ids = GameObject::Create("ids")->AddComponent<GetIds>();
  }
  // Reads the whole file again at each call, so the result is a snapshot: events fired later need
  // another call. If the file does not exist the loop ends at once and the vector is empty; a line
  // that is not JSON throws.
  std::vector<Json> lines() const {
    std::vector<Json> out;
    std::ifstream in(world.dataDir() / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) out.push_back(Json::parse(line));
    return out;
  }
  // The keys of one event's parameters, in their order.
  static std::vector<std::string> keysOf(const Json& line) {
    // The order is the one in which the keys were written, because Json is the ordered variant.
    // The plain nlohmann::json would sort them and hide a change of order.
    std::vector<std::string> keys;
    for (const auto& item : line["params"].items()) keys.push_back(item.key());
    return keys;
  }

  test::TestWorld world;
  AppMetEvents* events = nullptr;
  GetIds* ids = nullptr;
};

TEST_F(AppMetEventsTest, LevelFinishCarriesItsKeysInOrderAsTextsAndTheNextEventSharesNone) {
  PlayerPrefs::SetFloat(keys::kMoney, 1234.7f);
  PlayerPrefs::SetInt(keys::kGems, 55);
  events->LevelFinishEvent(3, 12, 1, 1, 0, 63.5f, 80, "YES", 2);
  // Follows directly on an event with thirteen parameters, so that any left behind would turn up
  // in this one.
  events->ButtonEvent("Give_Rate_Button");
  const auto got = lines();
  // Asserts rather than expects, because the indexing below would run past the end of a shorter
  // list.
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0]["event"], "Level_Finish");
  EXPECT_EQ(keysOf(got[0]),
            (std::vector<std::string>{"UserName", "IS_VIP", "Level_No", "Coins_Left", "Gems_Left",
                                      "LevelRewardCoin", "2xReward_Claim", "level_Complete_try", "level_time",
                                      "total_enemy_kill", "total_boss_kill", "bossKill_coinCollect_Count",
                                      "bossKill_gemsCollect_Count"}));
  const Json& p = got[0]["params"];
  EXPECT_EQ(p["UserName"], "");  // never named: an empty text
  EXPECT_EQ(p["Level_No"], "3");
  // The saved 1234.7 is cut to 1234, while the level time of 63.5 below is rounded up to 64.
  EXPECT_EQ(p["Coins_Left"], "1234");
  EXPECT_EQ(p["LevelRewardCoin"], "80");
  EXPECT_EQ(p["2xReward_Claim"], "YES");
  EXPECT_EQ(p["level_time"], "64");
  EXPECT_EQ(got[1]["event"], "Button_Click");
  EXPECT_EQ(got[1]["params"], Json::parse(R"({"Give_Rate_Button": "Click"})"));
  // The parameter map belongs to the component and is shared by its events; left filled, it would
  // pass its keys on to the next one.
  EXPECT_TRUE(events->eventParameters.empty());
}

TEST_F(AppMetEventsTest, EveryEventKeepsItsNameKeysAndKinds) {
  PlayerPrefs::SetString(keys::kUsername, "Ana");
  PlayerPrefs::SetInt(keys::kLastLevelReward, 90);
  // A pinned clock fixes the instant but not the local date, which is why the expected dates below
  // are marked "*".
  world.engine().system<Device>().pinNow(std::chrono::system_clock::from_time_t(0));
  events->SessionCount(4);
  events->PopUpShowEvent("Network_Error");
  events->DataNotLoadEvent();
  events->NotificationOpenDetect();
  events->FirstTimeUser();
  events->LevelFailedEvent(2, 20, 1, 7, 0, 10.2f, "NO");
  events->VideoAdsStartded("rewarded", "level_skip", false);
  // Must come before the watch event: with the flag up, the last reward of 90 is reported as 180.
  Ads::Current().RaiseFlag(RewardFlag::coins_2x);
  events->VideoAdsWatch("rewarded", "watched", "level_2xCoin", true);
  events->VideoAdsWatch("rewarded", "watched", "get_gems", true);
  events->AdNotAvailableEvent("rewarded", "not_load", "get_Gold", true);
  events->UsePowers("power_3", 60);
  events->UpgradeItems("Sword", "4");

  const auto got = lines();
  // The parameters are JSON text, so the kind counts too: 4 is a number and "20" a text. A "*"
  // accepts any text.
  struct Expected {
    const char* event;
    const char* params;
  };
  const Expected expected[] = {
      {"UserSession_Count", R"({"Vip_User": 4, "Open_Date": "*", "Open_Time": "*"})"},
      {"PopUp_Show", R"({"Network_Error": "Click"})"},
      {"DataNot_Load", R"({"is_Load": "No"})"},
      {"OpenBy_Notification", R"({"Open_Count": 1})"},
      {"New_Users", R"({"TermAccepted_User_Count": 1, "Date": "*", "Time": "*"})"},
      {"Level_Failed",
       R"({"UserName": "Ana", "Level_No": "2", "SkipLevelAd_Watch": "NO", "total_enemies": "20",
        "total_enemy_kill": "7", "total_boss": "1", "total_boss_kill": "0", "level_time": "10",
        "Coins_Left": "0", "Gems_Left": "0"})"},
      {"video_ads_started", R"({"placement": "level_skip", "result": "start", "connection": false})"},
      {"rewardads_watch", R"({"placement": "level_2xCoin", "result": "watched", "connection": true,
        "recieve_rewards": 180, "coins_balance": "0"})"},
      {"rewardads_watch", R"({"placement": "get_gems", "result": "watched", "connection": true,
        "recieve_gems": 50, "gems_balance": "0"})"},
      {"video_ads_not_load", R"({"placement": "get_Gold", "result": "not_load", "connection": true})"},
      {"Powers_Used", R"({"power_name": "power_3", "price": "60", "gems_balance": "0"})"},
      {"Upgrade", R"({"Sword": "4"})"},
  };
  ASSERT_EQ(got.size(), std::size(expected));
  for (std::size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(expected[i].event);
    EXPECT_EQ(got[i]["event"], expected[i].event);
    Json want = Json::parse(expected[i].params);
    Json have = got[i]["params"];
    // Dates depend on the machine's time zone: only their kind is checked.
    for (auto& [key, value] : want.items()) {
      // If the key is absent, have[key] adds a null, so the check below fails without a crash and
      // the dumps differ as well.
      if (value == "*") {
        EXPECT_TRUE(have[key].is_string()) << key;
        have[key] = "*";
      }
    }
    // Comparing the printed text covers key order and number kinds in one step: 1 and 1.0 are
    // equal as JSON values but print differently.
    EXPECT_EQ(have.dump(), want.dump());
    EXPECT_TRUE(got[i]["time"].is_string());
  }
}

TEST_F(AppMetEventsTest, TheDoubleRewardWatchReportsWhatTheCollectWillPay) {
  PlayerPrefs::SetInt(keys::kLastLevelReward, 90);
  for (const bool raised : {true, false}) {
    // The flag is set explicitly in both rounds, so the second does not depend on whether the
    // first watch used it up.
    if (raised) {
      Ads::Current().RaiseFlag(RewardFlag::coins_2x);
    } else {
      Ads::Current().ClearFlag(RewardFlag::coins_2x);
    }
    events->VideoAdsWatch("rewarded", "watched", "level_2xCoin", true);
    EXPECT_EQ(lines().back()["params"]["recieve_rewards"], raised ? 180 : 90) << "flag raised: " << raised;
  }
}

// A local wall-clock time, whatever the machine's time zone.
Device::TimePoint LocalTime(int year, int month, int day, int hour, int minute, int second) {
  std::tm tm{};
  // std::tm counts years from 1900 and months from 0, so March 2026 becomes 126 and 2.
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  // A negative value lets mktime work out whether summer time applies on that date. With 0, the
  // July case would be an hour off in zones that have it.
  tm.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

TEST_F(AppMetEventsTest, DatesReadDayMonthYearAndTimesRunOnATwelveHourClockWithoutAmPm) {
  struct Case {
    Device::TimePoint at;
    const char* date;
    const char* time;
  };
  // The rows cover afternoon (15 reads 03), midnight (0 reads 12), noon (12 stays 12) and morning
  // (9 reads 09). Days of 12 or less, such as 7 March, show which of day and month comes first.
  const Case cases[] = {
      {LocalTime(2026, 3, 7, 15, 4, 5), "07/03/2026", "03:04:05"},
      {LocalTime(2026, 12, 31, 0, 30, 9), "31/12/2026", "12:30:09"},
      {LocalTime(2027, 1, 2, 12, 59, 58), "02/01/2027", "12:59:58"},
      {LocalTime(2026, 7, 14, 9, 8, 7), "14/07/2026", "09:08:07"},
  };
  Device& device = world.engine().system<Device>();
  for (const Case& c : cases) {
    device.pinNow(c.at);
    events->FirstTimeUser();
    events->SessionCount(1);
    const auto got = lines();
    // Each round adds two lines, the new user and then the session, so the pair just written is
    // the last two.
    const Json& user = got[got.size() - 2]["params"];
    const Json& session = got.back()["params"];
    EXPECT_EQ(user["Date"], c.date);
    EXPECT_EQ(user["Time"], c.time);
    EXPECT_EQ(session["Open_Date"], c.date);
    EXPECT_EQ(session["Open_Time"], c.time);
  }
}

TEST(AppMetEventsFormat, LevelTimeRoundsHalvesAwayFromZero) {
  EXPECT_EQ(AppMetEvents::FormatSeconds(0.4f), "0");
  // The telling case: rounding halves to the even neighbour would give 2.
  EXPECT_EQ(AppMetEvents::FormatSeconds(2.5f), "3");
  EXPECT_EQ(AppMetEvents::FormatSeconds(63.49f), "63");
}

}  // namespace
}  // namespace rp

/*
 * Checks the loaders of the ad and loot content, with the authored files through Load and with
 * damaged texts through Parse. Neither is expected to throw on bad input: a faulty value leaves
 * its default in place and a line in the log. A LogCapture set up before each load therefore has
 * to stay empty for the authored files and must hold something for the damaged ones.
 */
#include <gtest/gtest.h>

#include "app/Assets.h"
#include "app/scenes/content/AdContent.h"
#include "app/scenes/content/LootContent.h"
#include "services/ads/SimulatedAds.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

TEST(AdContentTest, TheAuthoredAdSettingsLoadCleanlyWithTheFiveReportingNetworksBuiltIn) {
  test::LogCapture log;
  const AdContent c = AdContent::Load(AssetDir() / "ads" / "AdSettingsData.json");
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  ASSERT_TRUE(c.settings);
  int built = 0;
  for (const AdvertiserSettings& a : c.settings->advertiserSettings) {
    SCOPED_TRACE(AdvertiserName(a.advertiser));
    // Holds in both directions: a network built in without a reported name fails, and so does one
    // that has a name but is not built in.
    EXPECT_EQ(a.useSDK, SimulatedAds::ReportedAs(a.advertiser).has_value());
    if (!a.useSDK) continue;
    ++built;
    EXPECT_GT(a.simulation.fillRate, 0.0f);
    const MediationSettings* m = c.settings->GetAdvertiserSettings(a.advertiser);
    // A built-in network must also have a mediation entry, and its order must be above zero; the
    // ASSERT stops the test before a null entry is used.
    ASSERT_NE(m, nullptr);
    EXPECT_GT(m->rewardedSettings.orderAndroid, 0);
  }
  EXPECT_EQ(built, 5);
  EXPECT_TRUE(c.config.is_Admob && c.config.is_Vungle && c.config.is_Ironsource);
  EXPECT_GT(c.config.AdsOff_Count, 0);
  EXPECT_GT(c.config.AdsTimer, 0);
  // These are key names, and two counts under one key would share a value.
  EXPECT_NE(c.vungleRewardCount, c.ironsourceRewardCount);
}

TEST(AdContentTest, DamagedAdSettingsKeepTheDefaultsWithALogLine) {
  struct Case {
    std::string json;
    bool settings;
    std::string logged;
  };
  // Only a text that is no JSON object at all leaves `settings` empty; a fault in one field keeps
  // the rest, as rewardedMediation 7 shows. When VungleRewardCount is given the name
  // "IronsourceRewardCount", it collides with the other key's default, so the name is refused and
  // both defaults stand.
  const Case cases[] = {
      {"", false, "missing"},
      {"[1]", false, "not a JSON object"},
      {R"({"rewardedMediation": 7})", true, "rewardedMediation"},
      {R"({"advertiserSettings": {"advertiser": 1}})", true, "advertiserSettings"},
      {R"({"advertiserSettings": [3, {"advertiser": 1, "useSDK": "yes"}]})", true, "useSDK"},
      {R"({"advertiserSettings": [{"advertiser": 1, "simulation": {"fillRate": 2}}]})", true, "fillRate"},
      {R"({"mediationSettings": [{"advertiser": 42}]})", true, "advertiser"},
      {R"({"adConfig": {"AdsOff_Count": "three"}})", true, "AdsOff_Count"},
      {R"({"adManager": {"VungleRewardCount": "IronsourceRewardCount"}})", true, "a key name of its own"},
      {R"({"adManager": {"IronsourceRewardCount": ""}})", true, "a key name of its own"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    test::LogCapture log;
    const AdContent content = AdContent::Parse(c.json);
    EXPECT_EQ(content.settings.has_value(), c.settings);
    EXPECT_TRUE(log.contains(c.logged)) << (log.lines().empty() ? "no log line" : log.lines().front());
    // The same defaults are expected in every case, whichever field was damaged: "three" for
    // AdsOff_Count is dropped and leaves 0.
    EXPECT_EQ(content.config.AdsOff_Count, 0);
    EXPECT_EQ(content.vungleRewardCount, "VungleRewardCount");
    EXPECT_EQ(content.ironsourceRewardCount, "IronsourceRewardCount");
  }
}

TEST(LootContentTest, TheAuthoredChestPointsLieOnTheFieldAndDamagedOnesKeepTheDefaults) {
  test::LogCapture log;
  const LootContent c = LootContent::Load(AssetDir() / "battle" / "loot.json");
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  // Without a point the loop below would check nothing and pass.
  ASSERT_FALSE(c.chestPoints.empty());
  for (const Vector3& p : c.chestPoints) {
    EXPECT_GT(p.x, -15.0f);
    EXPECT_LT(p.x, 35.0f);
    EXPECT_GT(p.z, 7.0f);
    EXPECT_LT(p.z, 35.0f);
  }
  for (const char* damaged : {"", R"({"chestPoints": []})", R"({"chestPoints": 3, "bossPortraits": -1})"}) {
    SCOPED_TRACE(damaged);
    test::LogCapture damagedLog;
    const LootContent d = LootContent::Parse(damaged);
    EXPECT_FALSE(damagedLog.lines().empty());
    // Compared with a default LootContent, so the test follows when the defaults change. For the
    // chest points only their number is compared.
    EXPECT_EQ(d.chestPoints.size(), LootContent{}.chestPoints.size());
    EXPECT_EQ(d.bossPortraits, LootContent{}.bossPortraits);
  }
}

}  // namespace
}  // namespace rp

/*
 * Checks which network the ads manager picks for a rewarded video and what can change that choice.
 * The tests install settings, initialise the manager, switch the scripted videos on or off, and
 * then compare the candidate list and the shown counts. Later tests cover consent, early or
 * missing configuration, and an external order that is applied directly or downloaded. The last
 * one feeds texts straight to the parser of that order.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/store/PlayerPrefs.h"
#include "services/ads/Advertisements.h"
#include "services/save/SaveKeys.h"
#include "tests/services/ads/AdsFixture.h"
#include "tests/support/LoopbackServer.h"

namespace rp::test {
namespace {

using SA = SupportedAdvertisers;

// Orders sort upwards, so Admob 2 and IronSource 1 give IronSource, Admob, and Unity's 0 drops out
// of the list. Once IronSource has no video, the same call moves on to Admob.
TEST_F(AdsTest, OrderMediationSkipsANetworkWithOrderZeroAndFallsBackWhenTheFirstHasNothing) {
  Advertisements& ads = install(SettingsFor({{SA::Admob, 2, 0}, {SA::Unity, 0, 0}, {SA::IronSource, 1, 0}}));
  ads.Initialize();
  EXPECT_EQ(ads.rewardedAdvertisers(), (std::vector<SA>{SA::IronSource, SA::Admob}));
  networks[SA::IronSource]->loaded = false;
  ads.ShowRewardedVideo();
  EXPECT_EQ(networks[SA::Admob]->shown, 1);
  EXPECT_EQ(networks[SA::IronSource]->shown, 0);
  EXPECT_EQ(networks[SA::Unity]->shown, 0) << "order 0 never shows a rewarded video";
  networks[SA::Admob]->loaded = false;
  EXPECT_FALSE(ads.IsRewardVideoAvailable()) << "Unity's loaded video does not count";
}

// The candidates A 50, B 30, C 20 have running sums 50, 80, 100: draws below 50 pick A, below 80 B.
TEST_F(AdsTest, PercentMediationPicksByTheRunningSumOfTheLoadedNetworksWeights) {
  for (std::uint32_t seed : {1u, 2u, 3u, 7u, 11u, 42u}) {
    SCOPED_TRACE(seed);
    // Each seed installs a new manager with its own adapters, so pointers from the previous round
    // must not be kept.
    networks.clear();
    Advertisements& ads = install(SettingsFor({{SA::Admob, 0, 30}, {SA::Vungle, 0, 50}, {SA::Unity, 0, 20}},
                                              SupportedMediation::PercentMediation));
    ads.Initialize();
    // The candidates are sorted by falling weight, not by their order in the settings, and the
    // running sums depend on this.
    ASSERT_EQ(ads.rewardedAdvertisers(), (std::vector<SA>{SA::Vungle, SA::Admob, SA::Unity}));
    Random::InitState(seed);
    // A separate source with the same seed foretells the draw the manager will make. A draw of 49
    // means Vungle, 50 to 79 Admob, and 80 or more Unity.
    RandomSource probe(seed);
    const int r = probe.range(0, 100);
    const SA expected = r < 50 ? SA::Vungle : r < 80 ? SA::Admob : SA::Unity;
    ASSERT_NE(ads.UsePercent(), nullptr);
    // The null check above has already called UsePercent(), so the seed is set again to make the
    // compared call start from the first draw.
    Random::InitState(seed);
    EXPECT_EQ(ads.UsePercent()->advertiser, expected) << "draw " << r;
  }
}

// In percent mediation the weight alone decides: Vungle has order 1 but weight 0, and so it is no
// candidate.
TEST_F(AdsTest, PercentMediationDrawsOnlyAmongLoadedNetworksAndLeavesWeightZeroOut) {
  Advertisements& ads = install(SettingsFor({{SA::Admob, 1, 30}, {SA::Vungle, 1, 0}, {SA::Unity, 1, 20}},
                                            SupportedMediation::PercentMediation));
  ads.Initialize();
  EXPECT_EQ(ads.rewardedAdvertisers(), (std::vector<SA>{SA::Admob, SA::Unity}));
  // With Admob unloaded only Unity's weight of 20 is left, so every seed has to land on it.
  networks[SA::Admob]->loaded = false;
  for (std::uint32_t seed = 1; seed < 20; ++seed) {
    Random::InitState(seed);
    ASSERT_NE(ads.UsePercent(), nullptr);
    Random::InitState(seed);
    EXPECT_EQ(ads.UsePercent()->advertiser, SA::Unity);
  }
  // Vungle's video is still loaded here, yet its zero weight keeps it from serving as a last
  // resort. UsePercent() then returns null, and ShowRewardedVideo() must cope with that.
  networks[SA::Unity]->loaded = false;
  EXPECT_EQ(ads.UsePercent(), nullptr);
  ads.ShowRewardedVideo();
  EXPECT_EQ(networks[SA::Vungle]->shown + networks[SA::Admob]->shown + networks[SA::Unity]->shown, 0);
}

TEST_F(AdsTest, InitializeStartsTheNetworksOnceWithTheStoredConsent) {
  // Stored before Initialize(), because the networks receive the consent values when they start.
  PlayerPrefs::SetInt(keys::kUserConsent, 1);
  Advertisements& ads = install(SettingsFor({{SA::Admob, 1, 0}, {SA::Vungle, 2, 0}}));
  ads.Initialize();
  // The repeated call must neither make new adapters nor start the existing ones again.
  ads.Initialize();
  EXPECT_EQ(made, 2);
  EXPECT_EQ(networks[SA::Admob]->starts, 1);
  EXPECT_EQ(networks[SA::Admob]->consent, 1);
  EXPECT_EQ(networks[SA::Admob]->ccpa, 0) << "never set reads as 0";
  ads.SetCCPAConsent(false);
  // A refusal is stored as 2, so it stays distinct from 0, the reading of a value that was never
  // set.
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kCcpaConsent), 2);
  EXPECT_EQ(networks[SA::Vungle]->ccpa, 2) << "an initialised manager passes new consent on";
  EXPECT_TRUE(Advertisements::CCPAConsentWasSet());
}

TEST_F(AdsTest, AnInitializeBeforeTheRemoteConfigurationKeepsTheSwitchedOffNetworksOutForTheRun) {
  JsonDatasClass early;
  // Only Admob is switched on at the first Initialize(), so Vungle gets no adapter. The later
  // configuration and second Initialize() do not bring it in.
  early.is_Admob = true;
  Advertisements& ads = install(SettingsFor({{SA::Admob, 1, 0}, {SA::Vungle, 2, 0}}), early);
  ads.Initialize();
  ads.setConfig(AllSwitchesOn());
  ads.Initialize();
  EXPECT_EQ(made, 1);
  EXPECT_EQ(ads.rewardedAdvertisers(), std::vector<SA>{SA::Admob});
}

TEST_F(AdsTest, MissingAdSettingsLogOneErrorAndLeaveNoVideos) {
  LogCapture log;
  // An empty optional stands for settings that are absent altogether, unlike settings that list no
  // networks.
  Advertisements& ads = install(std::nullopt);
  ads.Initialize();
  EXPECT_EQ(log.count(Advertisements::kNotConfigured), 1);
  EXPECT_FALSE(ads.IsRewardVideoAvailable());
  ads.ShowRewardedVideo();
  EXPECT_EQ(made, 0);
}

TEST_F(AdsTest, AnExternalFileReordersTheStartedNetworksAndSkipsOneThatIsNotStarted) {
  LogCapture log;
  Advertisements& ads = install(SettingsFor({{SA::Admob, 1, 0}, {SA::IronSource, 2, 0}}));
  ads.Initialize();
  AdOrder order;
  order.rewardedMediation = SupportedMediation::OrderMediation;
  MediationSettings ironFirst;
  ironFirst.advertiser = SA::IronSource;
  ironFirst.rewardedSettings.orderAndroid = 1;
  MediationSettings admobLast;
  admobLast.advertiser = SA::Admob;
  admobLast.rewardedSettings.orderAndroid = 5;
  MediationSettings missing;
  // Chartboost is not in the installed settings, so it has no adapter. Its entry comes first and
  // shares order 1 with IronSource, which shows that skipping it leaves the rest in place: 1 and 5
  // give IronSource, Admob.
  missing.advertiser = SA::Chartboost;
  missing.rewardedSettings.orderAndroid = 1;
  order.advertisers = {missing, ironFirst, admobLast};
  ads.UpdateSettings(order);
  EXPECT_EQ(ads.rewardedAdvertisers(), (std::vector<SA>{SA::IronSource, SA::Admob}));
  EXPECT_EQ(log.count("Chartboost, which is not started"), 1);
  EXPECT_EQ(ads.adapter(SA::Chartboost), nullptr);
}

// The file is fetched over HTTP from the address in the settings; a file that does not parse changes
// nothing.
TEST_F(AdsTest, TheMediationFileIsDownloadedFromTheSettingsAddress) {
  LoopbackServer server([](httplib::Server& s) {
    s.Get("/order.json", [](const httplib::Request&, httplib::Response& r) {
      r.set_content(
          R"({"rewardedMediation":0,"advertisers":[{"advertiser":9,"rewardedSettings":{"orderAndroid":1}},
                        {"advertiser":0,"rewardedSettings":{"orderAndroid":3}}]})",
          "application/json");
    });
    s.Get("/broken.json", [](const httplib::Request&, httplib::Response& r) {
      // The object is never closed, so parsing fails as a whole and the order from the settings
      // has to stand.
      r.set_content("{\"advertisers\": 5", "application/json");
    });
  });
  struct Case {
    const char* path;
    std::vector<SA> order;
  };
  for (const Case& c : {Case{"/order.json", {SA::IronSource, SA::Admob}},
                        Case{"/broken.json", {SA::Admob, SA::IronSource}}}) {
    SCOPED_TRACE(c.path);
    // A fresh capture for each case keeps the message of the first file from ending the wait for
    // the second.
    LogCapture log;
    AdSettings settings = SettingsFor({{SA::Admob, 1, 0}, {SA::IronSource, 2, 0}});
    settings.externalFileUrl = server.url(c.path);
    settings.debugMode = true;
    Advertisements& ads = install(settings);
    ads.Initialize();
    // The download finishes over several frames, so the test steps the engine until either outcome
    // is logged. The wait matters most for the broken file, whose expected order equals the
    // starting one and would match even before the reply came.
    EXPECT_TRUE(world.framesUntil([&] {
      return log.contains("File Config Loaded") || log.contains("File was not in correct format");
    }));
    EXPECT_EQ(ads.rewardedAdvertisers(), c.order);
  }
}

TEST(AdOrderTest, OnlyAWellFormedOrderParses) {
  struct Case {
    const char* text;
    bool parses;
  };
  // Absent fields are accepted, as {} shows, but a field that is present must have the right type
  // and range. A mediation of 2, an advertiser of 10 or an order of -1 rejects the whole text.
  const Case cases[] = {
      {R"({"rewardedMediation":1,"advertisers":[{"advertiser":4,"rewardedSettings":{"weightAndroid":10}}]})",
       true},
      {R"({})", true},
      {"", false},
      {"[1,2]", false},
      {"{\"rewardedMediation\":", false},
      {R"({"rewardedMediation":2})", false},
      {R"({"rewardedMediation":"1"})", false},
      {R"({"advertisers":{"advertiser":1}})", false},
      {R"({"advertisers":[{"advertiser":10}]})", false},
      {R"({"advertisers":[{"advertiser":1,"rewardedSettings":{"orderAndroid":-1}}]})", false},
      {R"({"advertisers":[{"advertiser":1,"rewardedSettings":[]}]})", false},
      {R"({"advertisers":[7]})", false},
  };
  for (const Case& c : cases) EXPECT_EQ(AdOrder::Parse(c.text).has_value(), c.parses) << c.text;
  // The text is well-formed JSON, but its wrapping adds 8 bytes to a string of kMaxBytes, which
  // puts it over the size limit.
  EXPECT_FALSE(AdOrder::Parse("{\"x\":\"" + std::string(AdOrder::kMaxBytes, 'a') + "\"}").has_value());
}

}  // namespace
}  // namespace rp::test

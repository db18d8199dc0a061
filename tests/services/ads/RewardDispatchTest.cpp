/*
 * Follows a completed rewarded video to its effects: the reward paid, the analytics line, the
 * per-network count and the cool-down. Tests raise reward flags on the manager and complete videos
 * through the scripted networks. A recorder takes the place of the real grants and reads the
 * analytics file at the moment of each payment, so that the order of report and payment can be
 * checked.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/device/CountdownTimers.h"
#include "engine/device/Device.h"
#include "engine/store/PlayerPrefs.h"
#include "services/analytics/AppMetEvents.h"
#include "services/settings/GetIds.h"
#include "tests/services/ads/AdsFixture.h"

namespace rp::test {
namespace {

using SA = SupportedAdvertisers;

// Records what it was asked to grant, and how many "rewardads_watch" lines had been written by then.
class RecordedGrants : public RewardGrants {
 public:
  explicit RecordedGrants(const TestWorld& world) : world_(world) {}
  void Grant(RewardFlag flag) override {
    granted.push_back(flag);
    watchedBefore.push_back(watchLines());
  }
  // Reads the file afresh on each call, so a line counts only once it has reached the disk. A file
  // that does not exist yet gives 0, and a malformed line throws and fails the test.
  int watchLines() const {
    int n = 0;
    std::ifstream in(world_.dataDir() / "analytics.jsonl");
    for (std::string line; std::getline(in, line);)
      if (nlohmann::json::parse(line)["event"] == "rewardads_watch") ++n;
    return n;
  }
  std::vector<RewardFlag> granted;
  // Runs parallel to granted: entry i is the line count at the moment grant i was paid.
  std::vector<int> watchedBefore;

 private:
  const TestWorld& world_;
};

class DispatchTest : public AdsTest {
 protected:
  void SetUp() override {
    GameObject::Create("analytics")->AddComponent<AppMetEvents>();
    GameObject::Create("ids")->AddComponent<GetIds>();
    ads = &install(SettingsFor({{SA::Admob, 1, 0}, {SA::Vungle, 2, 0}, {SA::IronSource, 3, 0}}));
    ads->Initialize();
    ads->setGrants(&grants);
  }
  Advertisements* ads = nullptr;
  // The world belongs to the base class and is therefore built before this member takes a
  // reference to it.
  RecordedGrants grants{world};
};

// The default configuration allows 3 videos and a 2 hour pause, so the stored count runs 1, 2, 0
// and the third video sets a timer of 7200 seconds. The 5 second tolerance covers the real time
// that passes in between.
TEST_F(DispatchTest, TheThirdVungleVideoStartsItsCoolDownAndStoresZero) {
  const std::string& key = ads->adManager().VungleRewardCount;
  for (int i = 1; i <= 2; ++i) {
    networks[SA::Vungle]->complete(AdType::Vungle);
    EXPECT_EQ(PlayerPrefs::GetInt(key), i);
  }
  networks[SA::Admob]->complete(AdType::Admob);
  EXPECT_EQ(PlayerPrefs::GetInt(key), 2) << "an Admob video touches no count";
  EXPECT_FALSE(PlayerPrefs::HasKey(ads->adManager().IronsourceRewardCount));
  EXPECT_TRUE(ads->adManager().isVungleReward);
  networks[SA::Vungle]->complete(AdType::Vungle);
  EXPECT_EQ(PlayerPrefs::GetInt(key), 0);
  CountdownTimers& timers = world.engine().system<CountdownTimers>();
  const std::string vungle = AdManager::TimerId(TimerButtonIDs::VungleRewardID);
  EXPECT_FALSE(timers.expired(vungle));
  EXPECT_NEAR(timers.remainingSeconds(vungle), 2.0 * 3600.0, 5.0);
  EXPECT_FALSE(ads->adManager().isVungleReward);
  // The counts and cool-downs are kept per network, so IronSource stays available.
  EXPECT_TRUE(ads->adManager().isIronsourceReward);
}

TEST_F(DispatchTest, ACoolDownEndsWhenItsHoursHavePassedAndSurvivesARestart) {
  for (int i = 0; i < 3; ++i) networks[SA::IronSource]->complete(AdType::Ironsource);
  EXPECT_FALSE(ads->adManager().isIronsourceReward);
  // The next run of the app, an hour later: still off; three hours later: on again.
  Device& device = world.engine().system<Device>();
  device.pinNow(std::chrono::system_clock::now() + std::chrono::hours(1));
  // A new AdManager has no memory of the three videos, so only the stored timer can tell it that
  // the cool-down is still running.
  AdManager restarted;
  restarted.Resume();
  EXPECT_FALSE(restarted.isIronsourceReward);
  // Both pins are reckoned from the real clock, not from each other, so this is 3 hours in all and
  // past the 2 hour limit. The frames after it let the running manager notice.
  device.pinNow(std::chrono::system_clock::now() + std::chrono::hours(3));
  world.frames(30);
  EXPECT_TRUE(ads->adManager().isIronsourceReward);
  EXPECT_EQ(ads->adManager().rewardAdTimers[AdManager::kIronsourceTimer].text, "Ready");
}

// A sword-line offer closed unwatched leaves its flag raised: gold x3 still goes first, while the
// double-reward video pays the sword upgrade and the double flag stays for the collect.
TEST_F(DispatchTest, ALeftoverUpgradeFlagIsPaidInPrecedenceOrder) {
  ads->RaiseFlag(RewardFlag::upgradeWarrior);
  // Raised after the upgrade flag yet paid first, so precedence decides and not the order of
  // raising.
  ads->RaiseFlag(RewardFlag::gold_3x);
  networks[SA::Admob]->complete(AdType::Admob);
  ads->RaiseFlag(RewardFlag::coins_2x);
  networks[SA::Admob]->complete(AdType::Admob);
  // Paying coins_2x does not lower its flag, so these two completions both pay it, whereas the
  // gold and upgrade flags were spent by one payment each.
  networks[SA::Admob]->complete(AdType::Admob);
  networks[SA::Admob]->complete(AdType::Admob);
  EXPECT_EQ(grants.granted, (std::vector<RewardFlag>{RewardFlag::gold_3x, RewardFlag::upgradeWarrior,
                                                     RewardFlag::coins_2x, RewardFlag::coins_2x}));
  EXPECT_TRUE(ads->IsFlagRaised(RewardFlag::coins_2x));
  EXPECT_FALSE(ads->IsFlagRaised(RewardFlag::upgradeWarrior));
}

TEST_F(DispatchTest, EachGrantIsReportedBeforeItIsPaidExceptTheSkip) {
  ads->RaiseFlag(RewardFlag::give_Gems);
  networks[SA::Admob]->complete(AdType::Admob);
  ads->RaiseFlag(RewardFlag::levelSkip);
  networks[SA::Admob]->complete(AdType::Admob);
  EXPECT_EQ(grants.granted, (std::vector<RewardFlag>{RewardFlag::give_Gems, RewardFlag::levelSkip}));
  // The gems find their own line already written, making 1. The skip adds none, so it still sees
  // 1, and the total checked next rules out a line written after its payment.
  EXPECT_EQ(grants.watchedBefore, (std::vector<int>{1, 1}));
  EXPECT_EQ(grants.watchLines(), 1);
}

TEST_F(DispatchTest, ACompletionWithNoFlagOnlyResumesTheGame) {
  // Stands for a game paused behind the video; the completion must set the scale back to 1 even
  // when there is nothing to pay.
  Time::setTimeScale(0.0f);
  networks[SA::Admob]->complete(AdType::Admob);
  EXPECT_TRUE(grants.granted.empty());
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(grants.watchLines(), 0);
}

}  // namespace
}  // namespace rp::test

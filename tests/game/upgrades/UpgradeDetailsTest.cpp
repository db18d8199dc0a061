/*
 * Takes one UpgradeDetails item through its life: bought with gold, counted down by frames, cut
 * short by AdsUpgradeProcess or gems, saved, and resumed after time away. The item picks up its
 * level and any running countdown from PlayerPrefs while it is created, so saved keys and
 * TimeLastSession::ts have to be set before item() is called. Loops that build several items in
 * one world also have to remove the old item and its saved state between rounds.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/state/TimeLastSession.h"
#include "game/state/Wallet.h"
#include "game/upgrades/SaveTimers.h"
#include "game/upgrades/UpgradeDetails.h"
#include "services/save/SaveKeys.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

constexpr int kId = 7;

// One research item on its own, with its labels, created the way a scene creates it.
class UpgradeDetailsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // This is static and outlives a test, so it goes back to "no time away" here; leftRunning()
    // overrides it before the item is created.
    TimeLastSession::ts = TimeLastSession::Span(0);
    wallet = GameObject::Create("Wallet")->AddComponent<Wallet>();
  }
  // The number of times sets the number of levels, since both price lists are filled to the same
  // length. With the default four, level 0 costs 250 gold or 10 gems and takes 300 s; level 3
  // costs 1000 gold or 40 gems and takes 7200 s.
  UpgradeDetails* item(std::vector<float> times = {300.0f, 600.0f, 1200.0f, 7200.0f}) {
    World& objects = world.engine().world();
    // The lists and labels are filled in before endBuild(), because tests read the loaded level
    // and the price text as soon as item() returns, with no frame run in between.
    objects.beginBuild();
    GameObject* o = GameObject::Create("Research");
    auto* d = o->AddComponent<UpgradeDetails>();
    d->Id = kId;
    for (std::size_t level = 0; level < times.size(); ++level) {
      d->Price.push_back(250 * static_cast<int>(level + 1));
      d->gemPrice.push_back(10 * static_cast<int>(level + 1));
    }
    // Moved only after the loop, which still needs times.size().
    d->TimeResearch = std::move(times);
    d->timerDisplayText = GameObject::Create("Timer", o->transform())->AddComponent<Text>();
    d->researchProgressDisplay = GameObject::Create("Progress", o->transform())->AddComponent<Image>();
    d->priceDisplayText = GameObject::Create("Price", o->transform())->AddComponent<Text>();
    objects.endBuild();
    return d;
  }
  // A research that was running when the game was left, `away` seconds ago.
  void leftRunning(int level, float timer, long away) {
    // Call this before item(). The timer is the seconds left at leaving, and the time away comes
    // off it on load: 400 left and 50 away resumes at 350.
    PlayerPrefs::SetInt(keys::Key(keys::kResearchLevel, kId), level);
    PlayerPrefs::SetInt(keys::Key(keys::kResearchInProcess, kId), 1);
    PlayerPrefs::SetFloat(keys::Key(keys::kResearchTimer, kId), timer);
    TimeLastSession::ts = TimeLastSession::Span(away);
  }
  // These three read the store and not the item, so a test can tell what was written from what is
  // only in memory.
  int savedLevel() { return PlayerPrefs::GetInt(keys::Key(keys::kResearchLevel, kId)); }
  int savedRunning() { return PlayerPrefs::GetInt(keys::Key(keys::kResearchInProcess, kId)); }
  float savedTimer() { return PlayerPrefs::GetFloat(keys::Key(keys::kResearchTimer, kId)); }

  test::TestWorld world;
  Wallet* wallet = nullptr;
};

TEST_F(UpgradeDetailsTest, AStartCostsTwoHundredFiftyTimesTheNextLevelAndIsSavedAtOnce) {
  struct Case {
    int level;
    int price;
  };
  for (const Case c : {Case{0, 250}, Case{3, 1000}}) {
    SCOPED_TRACE(c.level);
    PlayerPrefs::SetInt(keys::Key(keys::kResearchLevel, kId), c.level);
    UpgradeDetails* d = item();
    EXPECT_EQ(d->GetCurrentPrice(), c.price);
    // SetMoney adds to the balance. Subtracting the stored gold first brings it to exactly one
    // short whatever the last round left: 249 for level 0, 999 for level 3. The later
    // SetMoney(1.0f) then makes up the price.
    wallet->SetMoney(static_cast<float>(c.price - 1) - PlayerPrefs::GetFloat(keys::kMoney));
    d->Upgrade();
    EXPECT_FALSE(d->running()) << "one gold short";
    wallet->SetMoney(1.0f);
    d->Upgrade();
    EXPECT_TRUE(d->running());
    EXPECT_EQ(wallet->GetMoney(), 0);
    EXPECT_DOUBLE_EQ(d->timer, d->TimeResearch[static_cast<std::size_t>(c.level)]);
    EXPECT_EQ(savedRunning(), 1);
    EXPECT_DOUBLE_EQ(savedTimer(), d->timer);
    Destroy(d->gameObject());
    world.frames(1);
    // Without this the next round's item would resume a running research from the save instead of
    // standing idle.
    PlayerPrefs::DeleteKey(keys::Key(keys::kResearchInProcess, kId));
  }
}

TEST_F(UpgradeDetailsTest, TheTimerShowsHoursMinutesAndSecondsLeftAfterTheFramesStep) {
  // 3661 is 3600 + 60 + 1. Hours are not padded, minutes and seconds take two digits, and a
  // fraction of a second is dropped, so 59.9 shows as 59.
  EXPECT_EQ(UpgradeDetails::FormatTimer(3661.0f), "1:01:01");
  EXPECT_EQ(UpgradeDetails::FormatTimer(59.9f), "0:00:59");
  EXPECT_EQ(UpgradeDetails::FormatTimer(0.0f), "0:00:00");
  EXPECT_EQ(UpgradeDetails::FormatTimer(36000.0f), "10:00:00");

  PlayerPrefs::SetInt(keys::Key(keys::kResearchLevel, kId), 3);
  UpgradeDetails* d = item();
  wallet->SetMoney(1000.0f);
  d->Upgrade();
  world.frames(1);
  EXPECT_EQ(d->timerDisplayText->text, "1:59:59") << "a fresh 7200 s research on its first frame";
  // An hour of frames takes an hour off, to the frame.
  world.advance(3599.0);
  // What is left is one frame short of 7200 - 3599 = 3601 s; dropping the fraction gives 3600, an
  // even hour.
  EXPECT_EQ(d->timerDisplayText->text, "1:00:00");
  EXPECT_NEAR(d->timer, 7200.0 - 3599.0 - test::TestWorld::kFrame, 2.0 * test::TestWorld::kFrame);
  EXPECT_NEAR(d->researchProgressDisplay->fillAmount, 0.5f, 0.001f);
}

TEST_F(UpgradeDetailsTest, APausedGameHoldsTheCountdown) {
  UpgradeDetails* d = item();
  wallet->SetMoney(250.0f);
  d->Upgrade();
  // Frames still run at scale zero but carry no game time, so 600 of them must leave exactly 300
  // s.
  Time::setTimeScale(0.0f);
  world.frames(600);
  EXPECT_DOUBLE_EQ(d->timer, 300.0);
  Time::setTimeScale(1.0f);
  world.advance(100.0);
  EXPECT_NEAR(d->timer, 200.0, 0.02);
}

TEST_F(UpgradeDetailsTest, TheCountdownCompletesTheResearchAndRaisesTheLevel) {
  UpgradeDetails* d = item();
  wallet->SetMoney(250.0f);
  d->Upgrade();
  // Stops about a second before the end of the 300 s, then steps a second past it, so frame
  // rounding cannot decide either check.
  world.advance(299.0);
  EXPECT_TRUE(d->running());
  world.advance(2.0);
  EXPECT_FALSE(d->running());
  EXPECT_EQ(d->Level, 1);
  EXPECT_EQ(savedLevel(), 1);
  EXPECT_EQ(savedRunning(), 0);
  // The label has moved on to the price of level 1, 250 * 2.
  EXPECT_EQ(d->priceDisplayText->text, "500");
}

TEST_F(UpgradeDetailsTest, AFiveHourCutOfAResearchWithFourHoursLeftCompletesItOnTheNextFrame) {
  UpgradeDetails* d = item({14400.0f, 600.0f});
  wallet->SetMoney(250.0f);
  d->Upgrade();
  world.frames(1);
  d->AdsUpgradeProcess();
  // Five hours off 14400 s leaves about -3600. The negative value is stored before the research
  // completes, and an item loaded with one completes on its first frame.
  EXPECT_LT(savedTimer(), 0.0f) << "saved at the cut";
  // Even with the game held still by the research window.
  Time::setTimeScale(0.0f);
  world.frames(1);
  EXPECT_EQ(d->Level, 1);
  EXPECT_FALSE(d->running());
}

TEST_F(UpgradeDetailsTest, FinishingWithGems) {
  struct Case {
    const char* name;
    bool running;
    int gems;
    int gemsLeft;
    int level;
  };
  const Case cases[] = {
      {"running, gems enough: done on the next frame, the window holding time still", true, 10, 0, 1},
      {"running, one gem short: nothing", true, 9, 9, 0},
      {"idle: the gems go and nothing else changes", false, 10, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the level saved by the previous round; after the first case the next item would
    // otherwise start at level 1, where finishing costs 20 gems instead of 10.
    PlayerPrefs::DeleteAll();
    UpgradeDetails* d = item();
    wallet->SetMoney(250.0f);
    if (c.running) d->Upgrade();
    wallet->SetGems(c.gems);
    Time::setTimeScale(0.0f);
    d->GemUpgradeProcess();
    world.frames(2);
    EXPECT_EQ(wallet->GetGems(), c.gemsLeft);
    EXPECT_EQ(d->Level, c.level);
    // Still running only in the second case, which was started but could not be paid off.
    EXPECT_EQ(d->running(), c.running && c.level == 0);
    Time::setTimeScale(1.0f);
    Destroy(d->gameObject());
    world.frames(1);
  }
}

TEST_F(UpgradeDetailsTest, AnItemPastItsLastListedLevelShowsAsMaxedAndOffersNothing) {
  // Four listed levels are numbered 0 to 3, so 4 is the first value past the end. Both purchases
  // must then give up before touching gold or gems.
  PlayerPrefs::SetInt(keys::Key(keys::kResearchLevel, kId), 4);
  UpgradeDetails* d = item();
  EXPECT_TRUE(d->maxed());
  EXPECT_EQ(d->priceDisplayText->text, "");
  wallet->SetMoney(10000.0f);
  wallet->SetGems(1000);
  d->Upgrade();
  d->GemUpgradeProcess();
  world.frames(2);
  EXPECT_FALSE(d->running());
  EXPECT_EQ(wallet->GetMoney(), 10000);
  EXPECT_EQ(wallet->GetGems(), 1000);
  EXPECT_EQ(d->Level, 4);
}

TEST_F(UpgradeDetailsTest, TheTimeAwayComesOffARunningResearchBeforeAnyFrame) {
  struct Case {
    const char* name;
    int level;
    float timer;
    long away;
    bool doneAtCreation;
    float timerLeft;
  };
  // Creation completes a research only if the time away reaches its full length, here 300 s at
  // level 0. At 299 s it stays running with 100 - 299 = -199 left and completes on the first
  // frame.
  const Case cases[] = {
      {"away longer than the whole research", 0, 100.0f, 300, true, 0.0f},
      {"away shorter than the research, longer than what was left", 0, 100.0f, 299, false, -199.0f},
      {"away for part of what was left", 1, 400.0f, 50, false, 350.0f},
      {"a level the lists no longer hold", 4, 100.0f, 0, true, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::DeleteAll();
    leftRunning(c.level, c.timer, c.away);
    UpgradeDetails* d = item();
    EXPECT_EQ(d->running(), !c.doneAtCreation);
    EXPECT_EQ(d->Level, c.level + (c.doneAtCreation ? 1 : 0));
    EXPECT_EQ(savedRunning(), c.doneAtCreation ? 0 : 1);
    if (!c.doneAtCreation) {
      EXPECT_DOUBLE_EQ(d->timer, c.timerLeft);
      // tempTimer is the time already spent: 600 - 350 = 250 in the third case, and 300 + 199 =
      // 499 in the overdue one.
      EXPECT_DOUBLE_EQ(d->tempTimer, d->researchTime() - c.timerLeft);
    }
    world.frames(1);
    EXPECT_EQ(d->Level > c.level, c.doneAtCreation || c.timerLeft <= 0.0f)
        << "an overdue one completes at once";
    Destroy(d->gameObject());
    world.frames(1);
  }
}

TEST_F(UpgradeDetailsTest, ACountdownThatDoesNotFitItsResearchStartsAgainWithALogLine) {
  // Has to exist before item(), because the line is logged during creation.
  test::LogCapture log;
  // Far past any research time (a float that is not finite never reaches the save).
  leftRunning(0, 1e30f, 10);
  UpgradeDetails* d = item();
  EXPECT_TRUE(log.contains("does not fit its research time"));
  // The countdown first goes back to the full 300 s, and then the 10 s away come off.
  EXPECT_DOUBLE_EQ(d->timer, 290.0);
}

TEST_F(UpgradeDetailsTest, TheCountdownIsSavedForARestartAndWhenTheSceneGoes) {
  UpgradeDetails* d = item();
  auto* timers = GameObject::Create("SaveTimers")->AddComponent<SaveTimers>();
  wallet->SetMoney(250.0f);
  d->Upgrade();
  world.advance(100.0);
  EXPECT_FLOAT_EQ(savedTimer(), 300.0f) << "saved at the start only";
  ASSERT_EQ(timers->count, 1);
  timers->SaveTimerEvent();
  EXPECT_NEAR(savedTimer(), 200.0f, 0.02f);
  world.advance(50.0);
  Destroy(d->gameObject());
  // The removal happens within this frame, and with it the last save: 300 - 100 - 50 = 150.
  world.frames(1);
  EXPECT_NEAR(savedTimer(), 150.0f, 0.02f);
}

}  // namespace
}  // namespace rp

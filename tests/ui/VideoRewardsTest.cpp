/*
 * Plays reward videos from offer to payout in the real scene and checks the gold, gems, level or
 * boost they grant along with the analytics events they send. A typical test reads the balance,
 * opens an offer through the HUD, taps its watch button, lets watchToTheEnd() finish and close the
 * video, and compares the balance again. Settings and saved values that the scene should start
 * with are written before it loads. The last two tests need no video: they cover a boss's drop and
 * the row of boss pictures.
 */
#include "engine/ui/Image.h"
#include "game/battle/Boss.h"
#include "game/battle/BossItem.h"
#include "game/battle/BossItemsWrapper.h"
#include "game/battle/ChestPickUp.h"
#include "game/battle/PowerUp.h"
#include "game/spells/AdsButton.h"
#include "game/upgrades/WarriorsCoreUpgrade.h"
#include "tests/ui/VideoFixture.h"
#include "ui/CountUp.h"

namespace rp {
namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class VideoRewardsTest : public test::VideoTest {};

TEST_F(VideoRewardsTest, GoldVideosPayOneTwoThreeThousandAndStayAtTheTopMultiplier) {
  GetIds& s = settings();
  s.Coin_Reward_Amt = 1000;
  s.Coin_Reward_Mul = 1;
  s.Coin_Reward_MaxMultiplier = 3;
  startPlay();
  std::vector<int> paid;
  std::vector<std::string> labels;
  // The multiplier climbs 1, 2, 3 and then stays at its maximum, so the fourth video pays 3000
  // again. The label is read after the payout and therefore announces the next reward: once 1000
  // is paid it says "+2K".
  for (int i = 0; i < 4; ++i) {
    const int before = gold();
    hud().AdsAdd1k_Coins();
    settle();
    tap("HeaderWatchButton");
    watchToTheEnd();
    paid.push_back(gold() - before);
    labels.push_back(menu().goldRwrdTxt->text);
  }
  EXPECT_EQ(paid, (std::vector<int>{1000, 2000, 3000, 3000}));
  EXPECT_EQ(labels, (std::vector<std::string>{"+2K", "+3K", "+3K", "+3K"}));
  const auto watched = events("rewardads_watch");
  ASSERT_EQ(watched.size(), 4u);
  EXPECT_EQ(watched[1]["params"]["recieve_rewards"], 2000);
  EXPECT_EQ(watched[1]["params"]["connection"].is_boolean(), true);
}

TEST_F(VideoRewardsTest, AVideoClosedBeforeItsEndGrantsNothingAndTheGameGoesOn) {
  startPlay();
  const int before = gold();
  hud().AdsAdd_Gems();
  // The offer is opened before the gems are read, so the comparison covers just the skipped video.
  settle();
  const int gemsBefore = gems();
  tap("HeaderWatchButton");
  ASSERT_TRUE(videoPlaying());
  EXPECT_EQ(Time::timeScale(), 0.0f) << "the game stands still behind a video";
  world.frames(30);
  tap("VideoSkipButton");
  EXPECT_FALSE(videoPlaying());
  EXPECT_EQ(gems(), gemsBefore);
  EXPECT_EQ(gold(), before);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(events("rewardads_watch").empty());
  // Skipping leaves the pending reward flag raised instead of clearing it.
  EXPECT_TRUE(Ads::Current().IsFlagRaised(RewardFlag::give_Gems)) << "the next watched video pays it";
}

TEST_F(VideoRewardsTest, TheDoubleRewardVideoDoublesTheCollectAndReportsTheClaim) {
  startPlay();
  hud().PlayerWinner();
  settle();
  // The label is read as a number below, so the count has to be over; halfway through it would
  // give a smaller reward.
  world.advance(CountUp::kSeconds);  // the reward counted up
  const int reward = std::stoi(hud()._winnerCoinText->text);
  tap("DoubleButton");
  watchToTheEnd();
  EXPECT_EQ(hud()._winnerCoinText->text, std::to_string(reward * 2));
  EXPECT_FALSE(hud().coinn2x_btn->IsInteractable());
  const int before = gold();
  tapAndReload("CollectButton");
  EXPECT_EQ(gold() - before, reward * 2);
  const auto finish = events("Level_Finish");
  ASSERT_EQ(finish.size(), 1u);
  EXPECT_EQ(finish[0]["params"]["2xReward_Claim"], "YES");
  // The event carries the reward before doubling, and the claim is told by the separate "YES"
  // field.
  EXPECT_EQ(finish[0]["params"]["LevelRewardCoin"], std::to_string(reward));
}

TEST_F(VideoRewardsTest, ASkipVideoAdvancesTheLevelOnceAndReportsTheLevelAfterTheAdvance) {
  PlayerPrefs::SetInt(keys::kLevel, 3);
  startPlay();
  MainBuild::Instance->TakeDamage(MainBuild::Instance->health);
  settle();
  // Counted before the tap, so the loop below can notice the reload. It gives up after 600 frames,
  // and the check after it then fails instead of the test hanging.
  const int loads = world.engine().scenes().loadCount();
  tap("SkipButton");
  watchToTheEnd();
  for (int i = 0; i < 600 && world.engine().scenes().loadCount() == loads; ++i) world.frames(1);
  EXPECT_GT(world.engine().scenes().loadCount(), loads);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kLevel), 4);
  const auto failed = events("Level_Failed");
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0]["params"]["SkipLevelAd_Watch"], "YES");
  // The saved level has already moved from 3 to 4 when the event is sent, and the event numbers
  // levels one higher than the save, hence "5".
  EXPECT_EQ(failed[0]["params"]["Level_No"], "5");
  EXPECT_TRUE(events("rewardads_watch").empty());
}

TEST_F(VideoRewardsTest, TheBoostVideosDoubleTheSpeedAndTripleTheGold) {
  startPlay();
  hud().timer_2X();
  settle();
  tap("HeaderWatchButton");
  watchToTheEnd();
  ASSERT_NE(AdsButton::Instance, nullptr);
  EXPECT_TRUE(AdsButton::Instance->_isTimeBonus);
  EXPECT_EQ(Time::timeScale(), AdsButton::kBonusSpeed) << "the speed the boost set stays";
  hud().coin_3X();
  settle();
  tap("HeaderWatchButton");
  watchToTheEnd();
  // Both boosts are watched one after the other in the same level.
  EXPECT_EQ(AdsButton::Instance->MoneyBonusX, 3);
}

TEST_F(VideoRewardsTest, AnUpgradeOfferWatchedUpgradesTheLine) {
  startPlay();
  const int level = PlayerPrefs::GetInt(keys::Key(keys::kCurrentLevel, 0));
  hud().AdsWarrioirUpgrade();
  settle();
  tap("UpgradeWatchButton");
  watchToTheEnd();
  EXPECT_EQ(PlayerPrefs::GetInt(keys::Key(keys::kCurrentLevel, 0)), level + 1);
}

TEST_F(VideoRewardsTest, TheOfflineEarningsAfterHalfAnHourArePaidThroughAVideo) {
  // The time of leaving is set before the scene loads, because the offer is already open once the
  // loaded scene has settled.
  leftGameAgo(std::chrono::minutes(30));
  installVideos();
  loadGame();
  settle();
  ASSERT_TRUE(shown(menu().offlineEarnWindow));
  // Kept in a local because the payout sets OfflineEarn back to zero.
  const int offer = menu().OfflineEarn;
  ASSERT_GT(offer, 0);
  const int before = gold();
  tap("OfflineCollectButton");
  watchToTheEnd();
  EXPECT_EQ(gold() - before, offer);
  EXPECT_EQ(menu().OfflineEarn, 0);
}

TEST_F(VideoRewardsTest, AChestVideoPaysTheAmountItsWindowShowedAndRollsTheNext) {
  GetIds& s = settings();
  s.chestGoldMin = 100;
  // The upper bound is exclusive, so 100 to 101 can roll only 100, the amount the window's text is
  // checked against.
  s.chestGoldMax = 101;
  startPlay();
  world.advance(10.5);
  RandomChest& chests = *RandomChest::Instance;
  ASSERT_TRUE(chests.chestBox);
  ChestPickUp* chest = chests.chestBox->GetComponent<ChestPickUp>();
  ASSERT_NE(chest, nullptr);
  chest->Open();
  settle();
  ASSERT_TRUE(shown(chests.ChestWindowUI));
  EXPECT_EQ(Time::timeScale(), 0.0f);
  // The chest's kind is random, so the test follows whichever came up: 1 means gems, anything else
  // is treated as gold.
  const bool gemsChest = chests.ranNo == 1;
  const int shownGold = NewAdManager::Instance->RandomChestOfGold;
  const int shownGems = NewAdManager::Instance->RandomChestOfGems;
  EXPECT_EQ(chests._displayMoneyText->text, "<color=#ffdc30>+100 gold</color>");
  EXPECT_EQ(chests._displayGemsText->text, "<color=#ffdc30>+" + std::to_string(shownGems) + " gems</color>");
  const int goldBefore = gold();
  const int gemsBefore = gems();
  // The range changes while the window is open. A payout that rolled afresh would give 1000 gems
  // instead of the amount shown, and the next roll must give exactly 1000.
  s.chestGemsMin = 1000;
  s.chestGemsMax = 1001;
  tap(gemsChest ? "ChestGemsButton" : "ChestGoldButton");
  watchToTheEnd();
  EXPECT_EQ(gold() - goldBefore, gemsChest ? 0 : shownGold);
  EXPECT_EQ(gems() - gemsBefore, gemsChest ? shownGems : 0);
  EXPECT_EQ(NewAdManager::Instance->RandomChestOfGems, 1000) << "the next chest's amounts are rolled";
  const auto watched = events("rewardads_watch");
  ASSERT_EQ(watched.size(), 1u);
  EXPECT_EQ(watched[0]["params"]["placement"], gemsChest ? "get_quest_gems" : "get_quest_coin");
  EXPECT_TRUE(events("video_ads_started").empty()) << "the chest videos report no start";
}

TEST_F(VideoRewardsTest, ABossDropPaysOnceAndCountsForTheFinish) {
  startPlay();
  Boss* boss = nullptr;
  // Without a break, the last quest that has a boss prefab is the one used.
  for (const Quest& quest : QuestManager::Instance->_quest)
    if (quest.BossPrefab) boss = quest.BossPrefab;
  ASSERT_NE(boss, nullptr);
  ASSERT_EQ(boss->coinPickup.size(), 2u);
  GameObject* drop = Instantiate(boss->coinPickup[0].get(), Vector3(5.0f, -0.8f, 20.0f), math::Identity());
  drop->SetActive(true);
  world.frames(2);
  PowerUp* pickup = drop->GetComponent<PowerUp>();
  ASSERT_NE(pickup, nullptr);
  const int amount = pickup->moneyPickUp;
  // The amount lies from goldMin up to, but not including, goldMax.
  EXPECT_GE(amount, GetIds::Current().goldMin);
  EXPECT_LT(amount, GetIds::Current().goldMax);
  const int before = gold();
  // Picked up twice with no frame between, so the pickup has to remember that it was taken and
  // cannot rely on being removed in time.
  pickup->Pickup();
  pickup->Pickup();
  world.frames(1);
  EXPECT_EQ(gold() - before, amount);
  EXPECT_TRUE(FindObjectsOfType<PowerUp>().empty()) << "the pickup is gone at once";
  EXPECT_EQ(LevelEnd::Instance->countCoinCollect, 1);
}

TEST_F(VideoRewardsTest, AtLevelCounterTwelveTwoBossesAreTickedAndTheThirdIsNext) {
  PlayerPrefs::SetInt(keys::kLevel, 12);
  installVideos();
  loadGame();
  const BossItemsWrapper* row = FindObjectOfType<BossItemsWrapper>();
  ASSERT_NE(row, nullptr);
  ASSERT_GE(row->_bossItem.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const BossItem& item = *row->_bossItem[static_cast<std::size_t>(i)];
    // Bosses 0 and 1 are ticked. Boss 2 is next: it has no tick but already the same default
    // colour as the beaten ones, while boss 3 has another colour.
    EXPECT_EQ(item.checker->activeSelf(), i < 2);
    EXPECT_EQ(item.avatar->color == Color{}, i < 3);
  }
}

}  // namespace
}  // namespace rp

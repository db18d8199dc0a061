/*
 * Drives the ad offer windows of the game screen in a loaded game: a test opens an offer by button
 * or by GameUI method, lets it settle, presses watch or close, and reads back the window, the time
 * scale, the raised reward flags and the reported events. Two tables feed the parameterized suites
 * for header and upgrade offers; single tests cover the level skip, the chest choices, the gem
 * counter and the notices. Order matters: saved values and settings are written before the game
 * loads, and loadedAds() is called before a video that should play. The icon test at the end needs
 * no loaded game.
 */
#include "engine/ui/Image.h"
#include "services/save/SavedInt.h"
#include "tests/ui/ScreensFixture.h"
#include "ui/UiIcons.h"

namespace rp {
namespace {

class OfferWindowsTest : public test::ScreensTest {
 protected:
  // Tests that need another saved value or a changed setting write it before calling this, because
  // the load happens in here.
  void startPlay() {
    PlayerPrefs::SetInt(keys::kLevel, 3);  // past the first level's hints
    loadGame();
    tap("PlayButton");
  }
};

// One row per header offer. The ids count from 1 while the icon list counts from 0, so Gold with
// rewardId 1 expects headerIcons[0]. The flag gives the expected placement too, through
// RewardIdentifier.
struct HeaderEntry {
  const char* name;
  void (GameUI::*open)();
  int rewardId;
  const char* text;
  RewardFlag flag;
};

class HeaderWindowTest : public OfferWindowsTest, public ::testing::WithParamInterface<HeaderEntry> {};

// A header offer raises its flag when the video is watched, not when the window opens; the upgrade
// offers below do the opposite. That is why the flag is checked on both sides of the tap.
TEST_P(HeaderWindowTest, EachEntryShowsItsOfferAndAWatchedVideoRaisesItsFlag) {
  const HeaderEntry& entry = GetParam();
  startPlay();
  // Without this call the watch button would find no video and lead to the no-video window, as the
  // chest test shows for its first request.
  test::LoadedAdNetwork& ads = loadedAds();
  (hud().*entry.open)();
  settle();
  EXPECT_TRUE(shown(hud().HeaderAdsUI));
  EXPECT_TRUE(hud().isPopUp);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_EQ(hud().Reward_id, entry.rewardId);
  EXPECT_EQ(hud()._headerAdRewardText->text, entry.text);
  EXPECT_EQ(hud().headerAdsIconImg->sprite, hud().headerIcons[static_cast<std::size_t>(entry.rewardId - 1)]);
  EXPECT_FALSE(ads.IsFlagRaised(entry.flag));

  tap("HeaderWatchButton");
  settle();
  EXPECT_FALSE(shown(hud().HeaderAdsUI));
  EXPECT_FALSE(hud().isPopUp);
  // Marks that a video was started: where no video is available, the other tests expect this flag
  // to stay down.
  EXPECT_TRUE(hud()._isShop);
  EXPECT_TRUE(ads.IsFlagRaised(entry.flag));
  EXPECT_EQ(ads.shown, 1);
  const auto started = events("video_ads_started");
  // Has to stop the test on failure, since the next checks index started[0].
  ASSERT_EQ(started.size(), 1u);
  // Vectors compare in order, so the parameters must also come in this sequence.
  EXPECT_EQ(keysOf(started[0]), (std::vector<std::string>{"placement", "result", "connection"}));
  EXPECT_EQ(started[0]["params"]["placement"], RewardIdentifier(entry.flag));
  EXPECT_EQ(started[0]["params"]["result"], "start");
  EXPECT_TRUE(started[0]["params"]["connection"].is_boolean());
}

// The last argument turns the row's name into the test's suffix. GoogleTest wants such names
// unique and without spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Entries, HeaderWindowTest,
    ::testing::Values(HeaderEntry{"Gold", &GameUI::AdsAdd1k_Coins, 1, "<color=#ffdc30>+1000 Gold</color>",
                                  RewardFlag::give_1kGold},
                      HeaderEntry{"Gems", &GameUI::AdsAdd_Gems, 2, "<color=#FF00FF>+50 Gems</color>",
                                  RewardFlag::give_Gems},
                      HeaderEntry{"TimeX2", &GameUI::timer_2X, 3, "<color=#ffdc30>Time-X2\n2 Min</color>",
                                  RewardFlag::time_2x},
                      HeaderEntry{"GoldX3", &GameUI::coin_3X, 4,
                                  "<color=#ffdc30>Gold-X3\nFor 2 Levels</color>", RewardFlag::gold_3x}),
    [](const auto& param) { return std::string(param.param.name); });

// The multiplier is set before the load. With 3 the offer reads 1000 * 3 = 3000, where the table
// above, which leaves the multiplier alone, expects +1000.
TEST_F(OfferWindowsTest, AGoldOfferShowsTheMultipliedAmountOnceTheMultiplierIsTwoOrMore) {
  settings().Coin_Reward_Mul = 3;
  startPlay();
  tap("GoldBonusButton");
  EXPECT_EQ(hud()._headerAdRewardText->text, "<color=#ffdc30>+3000 Gold</color>");
}

// One row per upgrade offer. The text is a prefix to which the test appends the level number, and
// rewardName is what boostLevelName must hold once the window is open.
struct UpgradeEntry {
  const char* name;
  void (GameUI::*open)();
  std::string savedKey;
  int rewardId;
  const char* text;  // before the level
  const char* rewardName;
  RewardFlag flag;
};

class UpgradeWindowTest : public OfferWindowsTest, public ::testing::WithParamInterface<UpgradeEntry> {};

// The number shown is the saved level plus 2, so a saved 3 reads as 5. The flag goes up on opening
// and survives a close without a video, while no ad is shown and no start is reported.
TEST_P(UpgradeWindowTest, EachOfferShowsTheNextLevelButOneAndTakesItsFlagWhenItOpens) {
  const UpgradeEntry& entry = GetParam();
  PlayerPrefs::SetInt(entry.savedKey, 3);
  startPlay();
  test::LoadedAdNetwork& ads = loadedAds();
  (hud().*entry.open)();
  settle();
  EXPECT_TRUE(shown(hud().AdsWindowsUI));
  EXPECT_EQ(hud()._upgradeAdDisplayText->text, std::string(entry.text) + "5");
  EXPECT_EQ(hud().boostLevelName, entry.rewardName);
  EXPECT_EQ(hud().popupIconImg->sprite, hud().popupIcons[static_cast<std::size_t>(entry.rewardId - 1)]);
  // Raised at opening, and closing without watching leaves it raised.
  EXPECT_TRUE(ads.IsFlagRaised(entry.flag));
  tap("AdsWindowsUICloseButton");
  settle();
  EXPECT_FALSE(shown(hud().AdsWindowsUI));
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(ads.IsFlagRaised(entry.flag));
  EXPECT_EQ(ads.shown, 0);
  EXPECT_TRUE(events("video_ads_started").empty());
}

// Adding 2 to INT32_MAX would overflow a 32-bit int. The expected text ends in
// SavedInt::kLevel.high + 2, so the saved value has to be brought down to the top of its range
// before the addition.
TEST_P(UpgradeWindowTest, AnEditedLevelAtTheEndOfTheIntegersShowsTheEndOfItsRange) {
  const UpgradeEntry& entry = GetParam();
  PlayerPrefs::SetInt(entry.savedKey, INT32_MAX);
  startPlay();
  (hud().*entry.open)();
  EXPECT_EQ(hud()._upgradeAdDisplayText->text, entry.text + std::to_string(SavedInt::kLevel.high + 2));
}

// Both upgrade tests run for all four rows, which makes eight tests. Sword and spear share one key
// family with index 0 and 1; the archers and the catapult have a key of their own.
INSTANTIATE_TEST_SUITE_P(
    Offers, UpgradeWindowTest,
    ::testing::Values(
        UpgradeEntry{"Sword", &GameUI::AdsWarrioirUpgrade, keys::Key(keys::kCurrentLevel, 0), 1,
                     "Upgrade the sword line\nto level ", "upgrade_sword", RewardFlag::upgradeWarrior},
        UpgradeEntry{"Spear", &GameUI::AdsSpearUpgrade, keys::Key(keys::kCurrentLevel, 1), 2,
                     "Upgrade the spear line\nto level ", "upgrade_spear", RewardFlag::upgradeSpear},
        UpgradeEntry{"Archer", &GameUI::AdsArcherUpgrade, keys::kArcherCurrentLevel, 3,
                     "Upgrade the archers\nto level ", "upgrade_archer", RewardFlag::upgradeArcher},
        UpgradeEntry{"Catapult", &GameUI::AdsCanonUpgrade, keys::kCanonCurrentLevel, 4,
                     "Upgrade the catapult\nto level ", "upgrade_canon", RewardFlag::upgradeCanon}),
    [](const auto& param) { return std::string(param.param.name); });

// The placement in the event is the same string that the table expects in boostLevelName for the
// archers.
TEST_F(OfferWindowsTest, WatchingAnUpgradeReportsTheStartUnderTheOffersName) {
  startPlay();
  test::LoadedAdNetwork& ads = loadedAds();
  hud().AdsArcherUpgrade();
  settle();
  tap("UpgradeWatchButton");
  EXPECT_EQ(ads.shown, 1);
  EXPECT_TRUE(hud()._isShop);
  ASSERT_EQ(events("video_ads_started").size(), 1u);
  EXPECT_EQ(events("video_ads_started")[0]["params"]["placement"], "upgrade_archer");
}

// Offer ids start at 1, so 0 stands for no choice. No loaded network is set up here: a request for
// a video would show up as the no-video window and as a call counted by initializeCalls().
TEST_F(OfferWindowsTest, AWatchWithNoOfferChosenClosesTheWindowAndDoesNothingElse) {
  struct Window {
    const char* name;
    void (GameUI::*open)();
    void (GameUI::*watch)();
    // Pointer to a data member, so one loop can check the window that belongs to the row.
    Ref<UiWindow> GameUI::*window;
  };
  const Window windows[] = {
      {"header", &GameUI::AdsAdd_Gems, &GameUI::watchHeaderAdsButton, &GameUI::HeaderAdsUI},
      {"upgrade", &GameUI::AdsSpearUpgrade, &GameUI::watchAdButton, &GameUI::AdsWindowsUI},
  };
  startPlay();
  for (const Window& w : windows) {
    (hud().*w.open)();
    settle();
    ASSERT_TRUE(shown(hud().*w.window)) << w.name;
    // Cleared after the window has opened, because opening a header offer stores its own id, 2 for
    // the gems.
    hud().Reward_id = 0;
    (hud().*w.watch)();
    settle();
    EXPECT_FALSE(shown(hud().*w.window)) << w.name;
    EXPECT_FALSE(hud().isPopUp) << w.name;
    EXPECT_EQ(Time::timeScale(), 1.0f) << w.name;
    EXPECT_FALSE(shown(hud().NotAdsLoadUI)) << w.name;
    EXPECT_FALSE(hud()._isShop) << w.name;
  }
  // Checked after the loop, so it covers both windows together.
  EXPECT_TRUE(events().empty());
  EXPECT_EQ(noAds()->initializeCalls(), 0);
}

TEST_F(OfferWindowsTest, SkippingWithAVideoRaisesTheSkipFlagAndReportsTheStartWithTheConnection) {
  // Pinning the network state makes the connection parameter predictable, so it can be compared
  // with false; the header test, which pins nothing, can check its type alone.
  world.engine().system<Device>().pinNetwork(false);
  settings();
  startPlay();
  test::LoadedAdNetwork& ads = loadedAds();
  // Damage equal to the remaining health brings the castle down, which opens the window with the
  // skip button.
  MainBuild::Instance->TakeDamage(MainBuild::Instance->health);
  settle();
  tap("SkipButton");
  EXPECT_TRUE(ads.IsFlagRaised(RewardFlag::levelSkip));
  EXPECT_EQ(ads.shown, 1);
  const auto started = events("video_ads_started");
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0]["params"]["placement"], "level_skip");
  EXPECT_EQ(started[0]["params"]["connection"], false);
}

TEST_F(OfferWindowsTest, TheChestChoicesRaiseTheirFlagsWithoutReportingAndFallBackToTheNoVideoWindow) {
  startPlay();
  hud().AdsGetGold();
  settle();
  EXPECT_TRUE(shown(hud().NotAdsLoadUI));
  EXPECT_FALSE(hud()._isShop);
  EXPECT_EQ(noAds()->initializeCalls(), 1);
  // Loaded only now, so the first request above ran without a video and the next one finds one.
  test::LoadedAdNetwork& ads = loadedAds();
  hud().AdsGetGems();
  EXPECT_TRUE(ads.IsFlagRaised(RewardFlag::giveRandGems));
  EXPECT_TRUE(hud()._isShop);
  // Covers both requests: neither the failed one nor the started one may report an event.
  EXPECT_TRUE(events().empty());
}

TEST_F(OfferWindowsTest, ThePlusOnTheGemCounterAsksForAVideoWithoutAClick) {
  // Play is not pressed, so the gem counter is used from the menu.
  loadGame();
  tap("GemsVideoButton");
  settle();
  EXPECT_TRUE(shown(hud().NotAdsLoadUI));
  EXPECT_FALSE(hud()._isShop);
  ASSERT_EQ(events("video_ads_not_load").size(), 1u);
  EXPECT_EQ(events("video_ads_not_load")[0]["params"]["placement"], "get_gems");
  tap("NoVideoOkButton");
  settle();
  // Read after the notice's OK button was tapped, so that a click played by that button cannot
  // spoil the comparison below.
  const int clicks = WindowsUI::Instance->clicksPlayed();
  test::LoadedAdNetwork& ads = loadedAds();
  tap("GemsVideoButton");
  EXPECT_TRUE(ads.IsFlagRaised(RewardFlag::give_Gems));
  EXPECT_EQ(ads.shown, 1);
  EXPECT_TRUE(hud()._isShop);
  EXPECT_EQ(WindowsUI::Instance->clicksPlayed(), clicks);
  EXPECT_EQ(events("video_ads_started").back()["params"]["placement"], "get_gems");
}

// The three events come from different windows, with a reload between the first and the second.
// Comparing the complete key lists shows that nothing from Level_Finish is carried into the later
// two.
TEST_F(OfferWindowsTest, TwoEventsInARowShareNoParameter) {
  startPlay();
  hud().PlayerWinner();
  settle();
  tapAndReload("CollectButton");
  hud().OpenRateWindow();
  settle();
  tap("RateGiveButton");
  const auto all = events();
  ASSERT_GE(all.size(), 3u);
  EXPECT_EQ(all[0]["event"], "Level_Finish");
  EXPECT_EQ(all[1]["event"], "PopUp_Show");
  EXPECT_EQ(keysOf(all[1]), std::vector<std::string>{"Rate_Show"});
  EXPECT_EQ(all[2]["event"], "Button_Click");
  EXPECT_EQ(keysOf(all[2]), std::vector<std::string>{"Give_Rate_Button"});
}

TEST_F(OfferWindowsTest, TheCatapultNoticeFreezesTheLevelUntilItIsClosed) {
  startPlay();
  hud().OpenCanonComingWindow();
  settle();
  EXPECT_TRUE(shown(hud().CanonComingUI));
  EXPECT_EQ(Time::timeScale(), 0.0f);
  // A modal window blocks the automatic pause.
  world.engine().sendApplicationFocus(false);
  EXPECT_FALSE(hud()._isPause);
  tap("CanonComingOkButton");
  settle();
  EXPECT_FALSE(shown(hud().CanonComingUI));
  EXPECT_FALSE(hud().isPopUp);
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

// Screens count levels from 1 and the save counts from 0: the saved 3 is shown as 4. Continue then
// stores 4, which is the next level.
TEST_F(OfferWindowsTest, ContinuingFromTheDeadWindowAdvancesTheLevelAndSpawnsAgain) {
  startPlay();
  hud().PlayerDeath();
  settle();
  EXPECT_TRUE(shown(hud().DeadWindow));
  EXPECT_EQ(hud()._levelDeadDisplayText->text, "Level 4");
  tap("ContinueButton");
  settle();
  EXPECT_FALSE(shown(hud().DeadWindow));
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kLevel), 4);
  EXPECT_TRUE(QuestManager::Instance->spawning());
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST(UiIconsTest, EveryIconHasAShapeInsideClearCorners) {
  for (const auto& icon :
       {UiIcons::Coin(), UiIcons::Gem(), UiIcons::Pause(), UiIcons::Home(), UiIcons::Retry(),
        UiIcons::Sound(false), UiIcons::Music(true), UiIcons::Vibration(false), UiIcons::Hand(),
        UiIcons::Sword(), UiIcons::Catapult(), UiIcons::Avatar(1)}) {
    ASSERT_EQ(icon->width, UiIcons::kSize);
    ASSERT_EQ(icon->height, UiIcons::kSize);
    int covered = 0;
    const std::vector<std::uint8_t>& pixels = icon->rgba();  // painted when first read
    // Pixels are four bytes in RGBA order, so starting at 3 and stepping by 4 visits the alpha
    // values. A pixel counts as covered when it is more than half opaque, and over a tenth of the
    // icon must be.
    for (std::size_t i = 3; i < pixels.size(); i += 4) covered += pixels[i] > 128 ? 1 : 0;
    EXPECT_GT(covered, UiIcons::kSize * UiIcons::kSize / 10);
    EXPECT_EQ(pixels[3], 0);  // the top-left corner is clear
  }
  // Drawn once and shared.
  EXPECT_EQ(UiIcons::Coin(), UiIcons::Coin());
  // The on and off states must not share one picture, or the switch would look the same in both.
  EXPECT_NE(UiIcons::Sound(true), UiIcons::Sound(false));
}

}  // namespace
}  // namespace rp

/*
 * Follows a level to its end and beyond: the win with its counted-up reward, the loss, pausing,
 * and the ways back to play or to the menu. The helpers bring a fresh game into play, win it or
 * let the castle fall; the tests then press buttons or call GameUI directly and compare the screen
 * with the saved values, the wallet and the reported events. Much of the state is static or saved
 * and outlives a scene reload, so many checks look at it again after the next level has loaded.
 * Values that a reload or a payment changes are read beforehand.
 */
#include "tests/ui/ScreensFixture.h"
#include "ui/CountUp.h"

namespace rp {
namespace {

class ResultWindowsTest : public test::ScreensTest {
 protected:
  // From a fresh install: the menu, play pressed, the first level's hint tapped away.
  void startPlay() {
    loadGame();
    tap("PlayButton");
    tapSky();
  }
  // Reads the label, not the saved reward, so during the count it gives the number the player sees
  // at that moment. The final amount is in kLastLevelReward from the start of the count.
  int shownReward() { return std::stoi(hud()._winnerCoinText->text); }
  // The level won and its reward counted up to the end.
  void win() {
    hud().PlayerWinner();
    settle();
    // Game time is frozen by the win window, yet this is enough to finish the count, because the
    // count does not depend on game time.
    world.advance(CountUp::kSeconds);
  }
  void loseCastle() {
    // Takes whatever health is left, so it also works on a castle that was damaged before.
    MainBuild::Instance->TakeDamage(MainBuild::Instance->health);
    settle();
  }
};

// The upper bound of a draw is excluded: with a minimum of 10 and a maximum of 20 a draw would
// give 10 to 19. The first reward is the start amount plus one draw, and each win adds another
// draw to the last reward.
TEST_F(ResultWindowsTest, TheFirstWinPaysStartPlusOneDrawAndEveryLaterWinPaysOneDrawMore) {
  startPlay();
  const GetIds& s = GetIds::Current();
  // The start amount is already saved as the last reward before the first win, so the first win
  // can build on it like a later one.
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kLastLevelReward), s.LevelCompleteReward_StartCoin);
  win();
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_TRUE(QuestManager::isWinner);
  EXPECT_EQ(hud()._winnerDisplayText->text, "Level 1");
  const int first = shownReward();
  EXPECT_GE(first, s.LevelCompleteReward_StartCoin + s.LevelCompleteReward_MinCoin);
  EXPECT_LE(first, s.LevelCompleteReward_StartCoin + s.LevelCompleteReward_MaxCoin - 1);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kLastLevelReward), first);

  const int gold = Wallet::StoredMoney();
  tapAndReload("CollectButton");
  EXPECT_EQ(Wallet::StoredMoney(), gold + first);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kLevel), 1);
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kGameCouner, -1), 0);
  // The next level started by itself and the request is used up.
  EXPECT_FALSE(PlayerPrefs::HasKey(keys::kNextLevel));
  EXPECT_TRUE(menu().GameUIWrapper->activeSelf());
  EXPECT_FALSE(menu().MenuUIWrapper->activeSelf());
  EXPECT_EQ(Time::timeScale(), 1.0f);

  win();
  EXPECT_EQ(hud()._winnerDisplayText->text, "Level 2");
  const int second = shownReward();
  EXPECT_GE(second - first, s.LevelCompleteReward_MinCoin);
  EXPECT_LE(second - first, s.LevelCompleteReward_MaxCoin - 1);

  const auto finished = events("Level_Finish");
  // The second win has not been collected yet, and the event is sent on collecting, so there is
  // just one.
  ASSERT_EQ(finished.size(), 1u);
  const test::Json& p = finished[0]["params"];
  EXPECT_EQ(p["Level_No"], "1");
  EXPECT_EQ(p["LevelRewardCoin"], std::to_string(first));
  EXPECT_EQ(p["2xReward_Claim"], "NO");
  EXPECT_EQ(p["level_Complete_try"], "1");
  // The amount left already includes the reward that was just paid.
  EXPECT_EQ(p["Coins_Left"], std::to_string(gold + first));
}

TEST_F(ResultWindowsTest, ACollectAfterTheDoubleVideoPaysTwiceAndReportsTheRewardUndoubled) {
  startPlay();
  win();
  const int reward = shownReward();
  // No ad network exists: the flag is raised as a started video would raise it.
  Ads::Current().RaiseFlag(RewardFlag::coins_2x);
  hud().completeRewardedCoin();
  EXPECT_EQ(hud()._winnerCoinText->text, std::to_string(reward * 2));
  EXPECT_FALSE(hud().coinn2x_btn->interactable);
  // Read after the doubling, so the whole 2 * reward has to come from the collect button.
  const int gold = Wallet::StoredMoney();
  tapAndReload("CollectButton");
  EXPECT_EQ(Wallet::StoredMoney(), gold + 2 * reward);
  // The flag is shared state that outlives the reload; left up, it could double the next level's
  // reward too.
  EXPECT_FALSE(Ads::Current().IsFlagRaised(RewardFlag::coins_2x));
  const auto finished = events("Level_Finish");
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_EQ(finished[0]["params"]["LevelRewardCoin"], std::to_string(reward));
  EXPECT_EQ(finished[0]["params"]["2xReward_Claim"], "YES");
}

TEST_F(ResultWindowsTest, TheRewardCountsUpFromZeroWhileGameTimeStandsAndEndsOnTheExactValue) {
  startPlay();
  hud().PlayerWinner();
  // After one frame the reward is drawn and saved, while the label is still below it.
  world.frames(1);
  const int reward = PlayerPrefs::GetInt(keys::kLastLevelReward);
  ASSERT_GT(reward, 0);
  EXPECT_LT(shownReward(), reward);
  int last = shownReward();
  bool between = false;
  for (int frame = 0; frame < 70; ++frame) {
    world.frames(1);
    EXPECT_GE(shownReward(), last) << "the count never goes back";
    last = shownReward();
    // Turns true once a value strictly between 0 and the reward has been seen. Without it, a label
    // that jumped straight from 0 to the end would pass the other checks.
    between = between || (last > 0 && last < reward);
  }
  EXPECT_TRUE(between) << "the player sees the gold climb";
  EXPECT_EQ(shownReward(), reward);
  EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(ResultWindowsTest, ATapDuringTheCountShowsTheWholeRewardAtOnce) {
  startPlay();
  hud().PlayerWinner();
  world.frames(2);
  const int reward = PlayerPrefs::GetInt(keys::kLastLevelReward);
  // If the count were already over, the tap below would prove nothing.
  ASSERT_LT(shownReward(), reward);
  tapSky();
  EXPECT_EQ(shownReward(), reward);
  EXPECT_TRUE(shown(hud().WinnerWindow)) << "the tap only skips the count";
}

TEST_F(ResultWindowsTest, TheDoubleVideoEndingDuringTheCountShowsTwiceTheRewardForGood) {
  startPlay();
  hud().PlayerWinner();
  world.frames(2);
  const int reward = PlayerPrefs::GetInt(keys::kLastLevelReward);
  Ads::Current().RaiseFlag(RewardFlag::coins_2x);
  hud().completeRewardedCoin();
  // Waits twice the length of the count, so that a count still running towards the single reward
  // would have had time to overwrite the doubled number.
  world.advance(2.0 * CountUp::kSeconds);
  EXPECT_EQ(shownReward(), 2 * reward);
}

TEST_F(ResultWindowsTest, DoublingWithNoVideoOpensTheNoVideoWindowAndAsksTheNetworksAgain) {
  startPlay();
  win();
  tap("DoubleButton");
  settle();
  EXPECT_TRUE(shown(hud().NotAdsLoadUI));
  EXPECT_TRUE(hud().isPopUp);
  EXPECT_EQ(noAds()->initializeCalls(), 1);
  // No video started, so nothing may be left raised that would double the reward on collecting.
  EXPECT_FALSE(Ads::Current().IsFlagRaised(RewardFlag::coins_2x));
  const auto notLoaded = events("video_ads_not_load");
  ASSERT_EQ(notLoaded.size(), 1u);
  EXPECT_EQ(keysOf(notLoaded[0]), (std::vector<std::string>{"placement", "result", "connection"}));
  EXPECT_EQ(notLoaded[0]["params"]["placement"], "level_2xCoin");
  EXPECT_EQ(notLoaded[0]["params"]["result"], "not_load");
  EXPECT_EQ(notLoaded[0]["params"]["connection"], false);
  // Behind the win window the level stays frozen when the notice goes.
  tap("NoVideoOkButton");
  settle();
  EXPECT_FALSE(shown(hud().NotAdsLoadUI));
  EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(ResultWindowsTest, ASecondWinCallForTheSameLevelDrawsNoSecondReward) {
  startPlay();
  win();
  const int reward = shownReward();
  // Neither settling nor waiting follows: the label must keep its value at once, so a count
  // restarted from zero would fail here as well as a new draw.
  hud().PlayerWinner();
  EXPECT_EQ(shownReward(), reward);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kLastLevelReward), reward);
}

// Two windows lie on top of each other. Closing the upper one clears isPopUp, but the time scale
// stays 0 because the loss window is still open below.
TEST_F(ResultWindowsTest, ClosingTheNoVideoWindowOverTheLossWindowKeepsTheGameFrozen) {
  startPlay();
  loseCastle();
  EXPECT_TRUE(shown(hud().FailedWindow));
  EXPECT_EQ(hud()._failedDisplayText->text, "Level 1");
  tap("SkipButton");
  settle();
  EXPECT_TRUE(shown(hud().NotAdsLoadUI));
  ASSERT_EQ(events("video_ads_not_load").size(), 1u);
  EXPECT_EQ(events("video_ads_not_load")[0]["params"]["placement"], "level_skip");
  tap("NoVideoOkButton");
  settle();
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_TRUE(shown(hud().FailedWindow));
  EXPECT_FALSE(hud().isPopUp);
}

// The counterpart to the test above: no end window lies below, so closing the notice sets the time
// scale back to 1.
TEST_F(ResultWindowsTest, ClosingTheNoVideoWindowInPlayLetsTheGameRunAgain) {
  startPlay();
  hud().AdsAdd_Gems();
  settle();
  EXPECT_EQ(Time::timeScale(), 0.0f);
  tap("HeaderWatchButton");
  settle();
  EXPECT_TRUE(shown(hud().NotAdsLoadUI));
  EXPECT_EQ(events("video_ads_not_load")[0]["params"]["placement"], "get_gems");
  tap("NoVideoOkButton");
  settle();
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(ResultWindowsTest, RetryStartsTheSameLevelAgainAndReportsTheFailure) {
  startPlay();
  world.advance(3.0);
  loseCastle();
  // Read before the reload, since the event describes the failed try and not the level that starts
  // afterwards.
  const int totalEnemies = QuestManager::Instance->_tempTotalEnemies;
  tapAndReload("RetryButton");
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kLevel), 0);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kGameCouner), 1);
  EXPECT_FALSE(PlayerPrefs::HasKey(keys::kNextLevel));
  EXPECT_TRUE(menu().GameUIWrapper->activeSelf());
  // A static flag does not go away with the old scene, so the restart has to put it down.
  EXPECT_FALSE(MainBuild::Isdead);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  const auto failed = events("Level_Failed");
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(keysOf(failed[0]),
            (std::vector<std::string>{"UserName", "Level_No", "SkipLevelAd_Watch", "total_enemies",
                                      "total_enemy_kill", "total_boss", "total_boss_kill", "level_time",
                                      "Coins_Left", "Gems_Left"}));
  EXPECT_EQ(failed[0]["params"]["SkipLevelAd_Watch"], "NO");
  EXPECT_EQ(failed[0]["params"]["total_enemies"], std::to_string(totalEnemies));
  EXPECT_EQ(failed[0]["params"]["Level_No"], "1");

  // The win after the retry counts both tries.
  hud().PlayerWinner();
  settle();
  tapAndReload("CollectButton");
  // The number of tries is the saved counter plus one: the retry left it at 1, so the win reports
  // 2, where a win at the first try reports 1.
  EXPECT_EQ(events("Level_Finish").back()["params"]["level_Complete_try"], "2");
}

// Says which of the two end flags is set while the game is paused: the fallen castle or the won
// level.
struct FrozenEnd {
  const char* name;
  bool castleFalls;
};

class ResumeAfterTheEndTest : public ResultWindowsTest, public ::testing::WithParamInterface<FrozenEnd> {};

// The end flags are set directly, so no end window opens and the pause window is the one thing
// holding the game. Resuming would normally set the time scale to 1 and IsGame to true; an ended
// level must prevent both.
TEST_P(ResumeAfterTheEndTest, ResumingFromPauseAfterTheLevelEndedLeavesTheGameFrozen) {
  startPlay();
  tap("PauseButton");
  settle();
  EXPECT_TRUE(shown(hud().PauseWindow));
  EXPECT_FALSE(MenuUI::IsGame);
  if (GetParam().castleFalls) {
    MainBuild::Isdead = true;
  } else {
    QuestManager::isWinner = true;
  }
  tap("ResumeButton");
  settle();
  EXPECT_FALSE(hud()._isPause);
  EXPECT_FALSE(shown(hud().PauseWindow));
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_FALSE(MenuUI::IsGame);
}

INSTANTIATE_TEST_SUITE_P(Ends, ResumeAfterTheEndTest,
                         ::testing::Values(FrozenEnd{"CastleFell", true}, FrozenEnd{"LevelWon", false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(ResultWindowsTest, PauseFreezesTheLevelAndResumeLetsItRun) {
  startPlay();
  PlayerPrefs::SetInt(keys::kTutorialUI, 1);
  tap("PauseButton");
  settle();
  EXPECT_EQ(Time::timeScale(), 0.0f);
  // Contact is offered only when the settings ask for it.
  EXPECT_FALSE(hud().contactBtn->activeSelf());
  // This clock counts game time. With a time scale of 0 nothing is added in 30 frames, so the
  // doubles can be compared exactly.
  const double frozen = world.engine().clock().time;
  world.frames(30);
  EXPECT_EQ(world.engine().clock().time, frozen);
  tap("ResumeButton");
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(MenuUI::IsGame);
}

TEST_F(ResultWindowsTest, LosingFocusInPlayPausesButNotWhileAFullScreenWindowIsUp) {
  startPlay();
  PlayerPrefs::SetInt(keys::kTutorialUI, 1);
  // The first call pauses and the second resumes, which raises IsGame; the check below makes sure
  // of it, because losing focus is meant to pause a running game.
  hud().PauseActive();
  hud().PauseActive();
  ASSERT_TRUE(MenuUI::IsGame);
  WindowsUI::Instance->OpenNoticeWindow();
  world.engine().sendApplicationFocus(false);
  world.frames(2);
  EXPECT_FALSE(hud()._isPause);
  WindowsUI::Instance->CloseNoticeWindow();
  // Focus is given back first, so that the following call is a real loss of focus again.
  world.engine().sendApplicationFocus(true);
  world.engine().sendApplicationFocus(false);
  world.frames(2);
  EXPECT_TRUE(hud()._isPause);
  EXPECT_TRUE(shown(hud().PauseWindow));
  EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(ResultWindowsTest, TheNextLevelsScreenStartsWithNoWindowOpenAndPausesOnLostFocusAgain) {
  startPlay();
  PlayerPrefs::SetInt(keys::kTutorialUI, 1);
  WindowsUI::Instance->OpenNoticeWindow();
  hud().OpenNoAdsWindow();
  hud().PauseActive();
  // All three flags must be up before the reload, or finding them down afterwards would show
  // nothing.
  ASSERT_TRUE(hud()._isShop && hud().isPopUp && hud()._isPause);
  const int loads = world.engine().scenes().loadCount();
  hud().RestartGame(1);
  world.frames(3);
  ASSERT_EQ(world.engine().scenes().loadCount(), loads + 1);
  // The flags are the game's, shared by every level's screen: a new screen puts them down.
  EXPECT_FALSE(hud()._isShop);
  EXPECT_FALSE(hud().isPopUp);
  EXPECT_FALSE(hud()._isPause);
  ASSERT_TRUE(MenuUI::IsGame);
  // A flag left over from the old screen would block this automatic pause, as the open notice does
  // in the test before.
  world.engine().sendApplicationFocus(false);
  world.frames(2);
  EXPECT_TRUE(hud()._isPause);
  EXPECT_TRUE(shown(hud().PauseWindow));
}

TEST_F(ResultWindowsTest, ThePlayTimerCountsRealSecondsOfPlayOnly) {
  startPlay();
  PlayerPrefs::SetInt(keys::kTutorialUI, 1);
  hud().PauseActive();
  hud().PauseActive();  // sets the in-play flag, as after the tutorial
  // Pairs the methods that open and close a window. PauseActive toggles, so it stands on both
  // sides of its row.
  struct Freeze {
    const char* name;
    void (GameUI::*open)();
    void (GameUI::*close)();
  };
  // Every window that stops the level's time stops the count with it.
  const Freeze freezes[] = {
      {"pause", &GameUI::PauseActive, &GameUI::PauseActive},
      {"header", &GameUI::AdsAdd_Gems, &GameUI::CloseHeaderWindow},
      {"upgrade", &GameUI::AdsSpearUpgrade, &GameUI::CloseUpgradeWindow},
      {"no video", &GameUI::OpenNoAdsWindow, &GameUI::CloseNotAdsWindow},
      {"catapult coming", &GameUI::OpenCanonComingWindow, &GameUI::CloseCanonComingWindow},
  };
  // Each round first measures two seconds of running play and then a frozen stretch. A window
  // whose closing fails to start the timer again is therefore caught at the start of the next
  // round.
  for (const Freeze& f : freezes) {
    const float before = LevelEnd::Instance->_gameTimer;
    world.advance(2.0);
    // The tolerance allows for whole frames; the frozen value further down is compared exactly,
    // since nothing may be added to it.
    EXPECT_NEAR(LevelEnd::Instance->_gameTimer - before, 2.0f, 0.05f)
        << "in play before the " << f.name << " window";
    const float frozen = LevelEnd::Instance->_gameTimer;
    (hud().*f.open)();
    world.frames(120);
    EXPECT_EQ(LevelEnd::Instance->_gameTimer, frozen) << f.name;
    (hud().*f.close)();
  }
}

// Expected outcome of RestartGame for one id. Id 1 plays at once, while 0 and 2 both end on the
// menu and differ in the rate counter, which goes up for 0 alone.
struct RestartCase {
  const char* name;
  int id;
  bool playsAtOnce;
  int rateCouner;
};

class RestartGameTest : public ResultWindowsTest, public ::testing::WithParamInterface<RestartCase> {};

// The level stays at 0 and the try is counted once whatever the id. The request for the next level
// must be gone after the load, or a later load could start play by itself.
TEST_P(RestartGameTest, RestartReloadsIntoTheSameLevelOrTheMenuAndCountsTheTry) {
  const RestartCase& c = GetParam();
  startPlay();
  const int loads = world.engine().scenes().loadCount();
  hud().RestartGame(c.id);
  world.frames(3);
  ASSERT_EQ(world.engine().scenes().loadCount(), loads + 1);
  EXPECT_EQ(menu().GameUIWrapper->activeSelf(), c.playsAtOnce);
  EXPECT_EQ(menu().MenuUIWrapper->activeSelf(), !c.playsAtOnce);
  EXPECT_EQ(QuestManager::Instance->spawning(), c.playsAtOnce);
  EXPECT_FALSE(PlayerPrefs::HasKey(keys::kNextLevel));
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kLevel), 0);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kGameCouner), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kRateCouner), c.rateCouner);
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Ids, RestartGameTest,
                         ::testing::Values(RestartCase{"ToTheMenu", 0, false, 1},
                                           RestartCase{"SameLevelAtOnce", 1, true, 0},
                                           RestartCase{"OtherId", 2, false, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

// One way to leave an ended level, with the totals expected after pressing it twice: payment,
// saved level, tries, rate counter and the number of finish and failure events.
struct WayOut {
  const char* name;
  bool won;  // else the castle falls first
  // A plain function pointer is enough, since the lambdas in the table capture nothing.
  void (*press)(GameUI&);
  bool paid;
  int level;
  int tries;
  int rate;
  std::size_t finished;
  std::size_t failed;
};

// GoogleTest finds this by argument type, so it must stay in the namespace of WayOut. Without it,
// a failure would print the row as raw bytes.
void PrintTo(const WayOut& way, std::ostream* os) {
  *os << way.name;
}

class WayOutTest : public ResultWindowsTest, public ::testing::WithParamInterface<WayOut> {};

TEST_P(WayOutTest, ASecondPressBeforeTheReloadPaysAdvancesAndCountsNothingTwice) {
  const WayOut& c = GetParam();
  startPlay();
  if (c.won) {
    win();
  } else {
    loseCastle();
  }
  const int gold = Wallet::StoredMoney();
  const int reward = PlayerPrefs::GetInt(keys::kLastLevelReward);
  const int loads = world.engine().scenes().loadCount();
  // The reference is kept so that both presses reach the same screen, before the reload replaces
  // it.
  GameUI& screen = hud();
  c.press(screen);
  c.press(screen);
  // Stops at the first reload and gives up after 600 frames, so a way out that never reloads fails
  // at the next check instead of hanging.
  for (int i = 0; i < 600 && world.engine().scenes().loadCount() == loads; ++i) world.frames(1);
  ASSERT_EQ(world.engine().scenes().loadCount(), loads + 1);
  world.frames(2);
  EXPECT_EQ(Wallet::StoredMoney(), gold + (c.paid ? reward : 0));
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kLevel), c.level);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kGameCouner), c.tries);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kRateCouner), c.rate);
  EXPECT_EQ(events("Level_Finish").size(), c.finished);
  EXPECT_EQ(events("Level_Failed").size(), c.failed);
}

// Collect is the one row that pays, advances the level and reports a finish; Retry is the one that
// reports a failure. Home counts no try, and leaving a won level by RestartToMenu or Home forfeits
// the reward.
INSTANTIATE_TEST_SUITE_P(
    Ways, WayOutTest,
    ::testing::Values(
        WayOut{"Collect", true, [](GameUI& s) { s.closePlayerWinner(); }, true, 1, 0, 0, 1, 0},
        WayOut{"Retry", false, [](GameUI& s) { s.restartLevel(); }, false, 0, 1, 0, 0, 1},
        WayOut{"RestartAtOnce", false, [](GameUI& s) { s.RestartGame(1); }, false, 0, 1, 0, 0, 0},
        WayOut{"RestartToMenu", true, [](GameUI& s) { s.RestartGame(0); }, false, 0, 1, 1, 0, 0},
        WayOut{"Home", true, [](GameUI& s) { s.backtoHome(); }, false, 0, 0, 1, 0, 0}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ResultWindowsTest, WithContactSwitchedOnThePauseWindowOffersItAndItOpensTheContactPage) {
  // Set before the load; with the setting left alone, the pause test above expects the button to
  // be hidden.
  settings().Show_ContactUs = true;
  startPlay();
  tap("PauseButton");
  settle();
  ASSERT_TRUE(hud().contactBtn->activeSelf());
  tap("ContactButton");
  const auto& opened = world.engine().system<Device>().openedUrls();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], GetIds::Current().Contact_URL);
}

// The sample values close in on the limits: the step from two to three stars lies between 0.6 and
// 0.7, the one from one to two between 0.3 and 0.34. A castle at half health falls between them
// and earns two.
TEST_F(ResultWindowsTest, TheWinsStarsAreEarnedByTheCastlesHealthLeft) {
  struct Case {
    float left;
    int stars;
  };
  for (const Case c :
       {Case{1.0f, 3}, Case{0.7f, 3}, Case{0.6f, 2}, Case{0.34f, 2}, Case{0.3f, 1}, Case{0.01f, 1}})
    EXPECT_EQ(GameUI::StarsEarned(c.left), c.stars) << c.left;

  startPlay();
  MainBuild& castle = *MainBuild::Instance;
  castle.health = castle.totalHealth / 2;
  win();
  // A default-constructed Color is the colour of an earned star, so the third star has to differ
  // from it.
  const Color lit{};
  EXPECT_EQ(hud().winStars[0]->color, lit);
  EXPECT_EQ(hud().winStars[1]->color, lit);
  EXPECT_NE(hud().winStars[2]->color, lit);
}

}  // namespace
}  // namespace rp

/*
 * Plays the real game scene to check double speed, triple gold and the rampage, from their grant
 * or purchase to their end. The fixture writes saved values, loads the scene and starts play;
 * tests then advance game time to just before and just after an expected end. Effects are measured
 * on the field, through the gold of an actual kill and the health and attack of living defenders.
 * The last suite checks where the buttons and badges stand on several screen sizes.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/render/Display.h"
#include "engine/ui/Image.h"
#include "game/battle/Enemy.h"
#include "game/defenders/ArcherAttack.h"
#include "game/defenders/WarriorAttack_1.h"
#include "game/spells/AdsButton.h"
#include "game/spells/Rampage.h"
#include "game/spells/TimerCount.h"
#include "game/state/AudioManager.h"
#include "game/upgrades/UpgradeDetails.h"
#include "game/upgrades/WarriorsCoreUpgrade.h"
#include "tests/ui/ScreensFixture.h"

namespace rp {
namespace {

// The timed bonuses and the rampage in the real game scene.
class BoostsTest : public test::ScreensTest {
 protected:
  // The saved values are written before loadGame, so the scene starts from them.
  void loadMenu(float gold = 0.0f) {
    PlayerPrefs::SetInt(keys::kFirstStart, 1);
    PlayerPrefs::SetInt(keys::kLevel, 3);  // past the first level's hints
    PlayerPrefs::SetInt(keys::kTutorialUI, 1);
    PlayerPrefs::SetFloat(keys::kMoney, gold);
    loadGame();
  }
  void startPlay(float gold = 0.0f) {
    loadMenu(gold);
    tap("PlayButton");
  }
  // A new level's scene, as the win's collect or a restart makes it.
  void nextLevel() {
    // Nothing saved is reset here, so gold, remaining bonus levels and the rampage length carry
    // over.
    loadGame();
    tap("PlayButton");
  }
  static AdsButton& boosts() { return *AdsButton::Instance; }
  static Rampage& rampage() { return *FindObjectOfType<Rampage>(); }
  static TimerCount& goldBadge() {
    // The scene has several TimerCount panels, so the badge is picked by its id.
    for (TimerCount* panel : FindObjectsOfType<TimerCount>(true))
      if (panel->id == TimerCount::kGoldX3) return *panel;
    throw std::runtime_error("no triple-gold badge");
  }
  static int levelsLeft() { return PlayerPrefs::GetInt(keys::kCoin3xLevelLeft); }
  static float baseKillGold() {
    const GetIds& s = GetIds::Current();
    return s.Enemy_Kill_Gold * static_cast<float>(s.vip_coinperkillmultiplier);
  }
  // The gold one real kill on the field pays.
  float goldOfOneKill() {
    Enemy* victim = nullptr;
    // Waits up to 600 frames of 1/60 second, ten seconds of frame time, for a living enemy.
    for (int i = 0; i < 600 && victim == nullptr; ++i) {
      world.frames(1);
      for (Enemy* e : FindObjectsOfType<Enemy>())
        if (!e->isdead) victim = e;
    }
    if (victim == nullptr) throw std::runtime_error("no enemy came");
    const float before = PlayerPrefs::GetFloat(keys::kMoney);
    // The blow is far larger than needed to kill at once. No frame runs between the two gold
    // readings, so the difference is this kill's pay.
    victim->TakeDamage(1000000, 0);
    return PlayerPrefs::GetFloat(keys::kMoney) - before;
  }
  static std::vector<WarriorAttack_1*> warriors() { return FindObjectsOfType<WarriorAttack_1>(); }
  static std::vector<ArcherAttack*> archers() { return FindObjectsOfType<ArcherAttack>(); }
  // Every living defender fights at `factor` times its start numbers (its health less what the fight
  // has taken meanwhile).
  static void expectDefendersAt(float factor) {
    // Counts the defenders compared, so that an empty field fails instead of passing unnoticed.
    int checked = 0;
    for (WarriorAttack_1* w : warriors()) {
      if (w->isdead || w->warriorEnable == 0) continue;
      // Health may differ by a quarter of its start value: from 100 at factor 2, 175 to 225
      // passes. Attack must match exactly, with the fraction cut off.
      EXPECT_NEAR(w->_health, w->_startHealth * factor, w->_startHealth * 0.25f) << w->gameObject()->name();
      EXPECT_EQ(w->_attack, static_cast<int>(static_cast<float>(w->_startAttack) * factor));
      ++checked;
    }
    for (ArcherAttack* a : archers()) {
      if (a->isdead || a->archerEnable == 0) continue;
      EXPECT_NEAR(a->_health, a->_startHealth * factor, a->_startHealth * 0.25f) << a->gameObject()->name();
      EXPECT_EQ(a->_attack, static_cast<int>(static_cast<float>(a->_startAttack) * factor));
      ++checked;
    }
    EXPECT_GT(checked, 0) << "no defender on the field";
  }
};

// A setting in minutes and the game seconds the bonus should then last.
struct SpeedCase {
  int minutes;
  float gameSeconds;
};

class DoubleSpeedTest : public BoostsTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(DoubleSpeedTest, TheBonusRunsItsGameSecondsAtSpeedTwoThenTheGameRunsAtOne) {
  settings().Time_2x_Min = GetParam().minutes;
  loadMenu();  // nothing on the field ends the level before the bonus
  boosts().GrantTimeX2();
  EXPECT_EQ(Time::timeScale(), 2.0f);
  // The checks fall half a second either side of the end: at 121.5 and 122.5 game seconds for a
  // bonus of 122.
  world.advance(GetParam().gameSeconds - 0.5);
  EXPECT_EQ(Time::timeScale(), 2.0f);
  EXPECT_TRUE(boosts()._isTimeBonus);
  world.advance(1.0);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(boosts()._isTimeBonus);
}

// A real minute at speed two is 120 game seconds, and the expected lengths have two more: 3 * 120
// + 2 = 362. A setting of 0 is expected to last as long as 1.
INSTANTIATE_TEST_SUITE_P(Minutes, DoubleSpeedTest,
                         ::testing::Values(SpeedCase{0, 122.0f}, SpeedCase{1, 122.0f}, SpeedCase{3, 362.0f}));

TEST_F(BoostsTest, ASecondGrantWhileDoubleSpeedRunsGivesItsWholeLength) {
  settings().Time_2x_Min = 1;
  loadMenu();
  boosts().GrantTimeX2();
  world.advance(60.0);
  boosts().GrantTimeX2();
  // This is 181 seconds after the first grant, past its end at 122, but one second before the
  // second grant ends at 60 + 122 = 182.
  world.advance(121.0);
  EXPECT_EQ(Time::timeScale(), 2.0f) << "the first grant's end does not cut the second short";
  world.advance(2.0);
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(BoostsTest, APauseInTheMiddleOfDoubleSpeedResumesAtDoubleSpeedAndTheBadgeCountsRealSeconds) {
  settings().Time_2x_Min = 1;
  startPlay();
  boosts().GrantTimeX2();
  world.advance(20.0);
  tap("PauseButton");
  settle();
  EXPECT_EQ(Time::timeScale(), 0.0f);
  tap("ResumeButton");
  settle();
  EXPECT_EQ(Time::timeScale(), 2.0f) << "the bonus has not run out";
  const auto* badge = FindObjectOfType<TimerCount>();
  for (TimerCount* panel : FindObjectsOfType<TimerCount>(true))
    if (panel->id == TimerCount::kTimeX2) badge = panel;
  ASSERT_TRUE(badge->face && badge->face->activeInHierarchy());
  // The bonus lasts 122 game seconds, 20 of them are played, and the badge shows half of the rest:
  // 102 / 2 = 51.
  EXPECT_EQ(badge->timeText->text, "0:51") << "102 game seconds left at double speed";
}

TEST_F(BoostsTest, ADefeatEndsDoubleSpeed) {
  startPlay();
  boosts().GrantTimeX2();
  MainBuild::Instance->TakeDamage(MainBuild::Instance->health);
  settle();
  world.advance(5.0);
  // The test leaves open which speed follows a defeat, as long as it is not the bonus's.
  EXPECT_NE(Time::timeScale(), 2.0f);
}

class TripleGoldTest : public BoostsTest, public ::testing::WithParamInterface<int> {};

// The level of the grant counts as the first. With 4 levels the counter reads 4 at the grant, then
// 3, 2 and 1 in the following levels, and the level after that pays the plain amount. With 1 level
// the loop does not run at all.
TEST_P(TripleGoldTest, TheGrantPaysTripleForItsLevelsAndTheOfferReturnsAfterThem) {
  const int levels = GetParam();
  settings().Coin_2x_Min = levels;
  startPlay();
  // Measured before the grant, so that the tripled amount has a proven baseline.
  EXPECT_NEAR(goldOfOneKill(), baseKillGold(), 1e-4f);
  boosts().GrantGoldX3();
  EXPECT_EQ(levelsLeft(), levels);
  EXPECT_EQ(goldBadge().timeText->text, "level left : " + std::to_string(levels));
  EXPECT_FALSE(goldBadge().AdButton->interactable) << "the offer is locked while the bonus runs";
  EXPECT_NEAR(goldOfOneKill(), 3.0f * baseKillGold(), 1e-4f) << "the level of the grant pays triple";

  for (int level = 2; level <= levels; ++level) {
    SCOPED_TRACE("level " + std::to_string(level) + " of the bonus");
    nextLevel();
    EXPECT_EQ(levelsLeft(), levels - level + 1);
    EXPECT_EQ(goldBadge().timeText->text, "level left : " + std::to_string(levelsLeft()));
    EXPECT_NEAR(goldOfOneKill(), 3.0f * baseKillGold(), 1e-4f);
  }
  nextLevel();
  EXPECT_NEAR(goldOfOneKill(), baseKillGold(), 1e-4f) << "the bonus is over";
  EXPECT_TRUE(goldBadge().AdButton->interactable) << "the offer is back";
}

INSTANTIATE_TEST_SUITE_P(Levels, TripleGoldTest, ::testing::Values(1, 2, 4));

TEST_F(BoostsTest, TwoStoredLevelsPayTripleInTheNextLevelAndLeaveOne) {
  PlayerPrefs::SetInt(keys::kCoin3xLevelLeft, 2);
  startPlay();
  // Starting play uses up one of the two stored levels, and that level is the one being paid
  // triple.
  EXPECT_EQ(levelsLeft(), 1);
  EXPECT_EQ(boosts().MoneyBonusX, 3);
  EXPECT_NEAR(goldOfOneKill(), 3.0f * baseKillGold(), 1e-4f);
}

TEST_F(BoostsTest, EachLevelStartTakesOneLevelOffHoweverManyBadgesTheSceneHas) {
  PlayerPrefs::SetInt(keys::kCoin3xLevelLeft, 5);
  startPlay();
  // At least two badges must be present for the test to mean something: if each took a level off,
  // 5 would drop to 3 or lower instead of 4.
  ASSERT_GE(FindObjectsOfType<TimerCount>(true).size(), 2u);
  EXPECT_EQ(levelsLeft(), 4);
}

TEST_F(BoostsTest, TheFirstStartWritesTenSecondsOfRampageAndAnUnplayableSavedLengthFallsBackToTen) {
  startPlay();
  ASSERT_TRUE(PlayerPrefs::HasKey(keys::kTimerRampage));
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(keys::kTimerRampage), 10.0f);
  struct Case {
    float bad;
    const char* logged;
  };
  // The store keeps no NaN: the key goes, and the rampage reads its default.
  const Case cases[] = {{-3.0f, "rampage length"},
                        {0.0f, "rampage length"},
                        {std::numeric_limits<float>::quiet_NaN(), "'timerRampage' was given the float nan"}};
  for (const Case& c : cases) {
    // Each case has its own capture, opened before the value is stored, so that a message logged
    // by the store counts as well as one logged while the scene loads.
    test::LogCapture log;
    PlayerPrefs::SetFloat(keys::kTimerRampage, c.bad);
    // The rampage is looked up again after the reload, since the new scene has its own.
    nextLevel();
    EXPECT_FLOAT_EQ(rampage().timerRampage, 10.0f) << c.bad;
    EXPECT_TRUE(log.contains(c.logged)) << c.bad;
  }
}

TEST_F(BoostsTest, ARampageBoughtWithExactlyItsPriceLeavesNoGoldAndDoublesTheDefendersForTenSeconds) {
  startPlay(800.0f);
  // Confirms the plain strength first, so the doubling below can be put down to the purchase.
  expectDefendersAt(1.0f);
  tap("RampageButton");
  EXPECT_EQ(Wallet::StoredMoney(), 0);
  EXPECT_TRUE(rampage().running(0));
  EXPECT_EQ(rampage().multiplierDisplayText[0]->text, "X2");
  EXPECT_TRUE(rampage()._activeUITimer[0]->activeInHierarchy());
  EXPECT_TRUE(AudioManager::Instance->Sfx[AudioManager::kRampage]->isPlaying()) << "the war drums";
  expectDefendersAt(2.0f);

  // 9.8 and then 10.2 seconds bracket the end of a ten-second rampage. At 9.8 the bar has 0.2 / 10
  // = 0.02 left.
  world.advance(9.8);
  EXPECT_TRUE(rampage().running(0));
  EXPECT_NEAR(rampage().progress[0]->fillAmount, 0.02f, 0.01f);
  world.advance(0.4);
  EXPECT_FALSE(rampage().running(0));
  EXPECT_FALSE(rampage()._activeUITimer[0]->activeInHierarchy());
  expectDefendersAt(1.0f);
}

TEST_F(BoostsTest, GoldShortOfTheRampageBuysNothing) {
  startPlay(799.0f);
  EXPECT_FALSE(rampage().rampageButtons[0]->interactable);
  // Called directly, because the button is already disabled: the purchase itself must refuse too.
  // 799 is one short of the first slot's 800, and the second slot costs 950.
  rampage().UseRampage(0);
  rampage().UseRampage(1);
  EXPECT_EQ(Wallet::StoredMoney(), 799);
  EXPECT_FALSE(rampage().running(0));
  EXPECT_FALSE(rampage().running(1));
  expectDefendersAt(1.0f);
}

TEST_F(BoostsTest, TheLineButtonsRampageCostsItsPriceOnce) {
  startPlay(800.0f);
  rampage().RampageButtonLine(0);
  EXPECT_EQ(Wallet::StoredMoney(), 0);
  EXPECT_TRUE(rampage().running(0)) << "the gold paid buys the rampage";
  // No gold is left by now, so the second line's button must neither start a rampage nor take the
  // balance below zero.
  rampage().RampageButtonLine(1);
  EXPECT_FALSE(rampage().running(1));
  EXPECT_EQ(Wallet::StoredMoney(), 0);
}

TEST_F(BoostsTest, SuccessiveRampagesClimbToFiveTimesAndStayThere) {
  startPlay();
  // The fifth grant repeats X5, which shows the cap.
  for (const char* shown : {"X2", "X3", "X4", "X5", "X5"}) {
    rampage().AdsRampage(0);
    EXPECT_EQ(rampage().multiplierDisplayText[0]->text, std::string(shown));
    // The defenders are compared after one frame, once the new factor has had time to reach them.
    world.frames(1);
    // The digit after the X is the expected factor: "X3" gives 3.
    expectDefendersAt(static_cast<float>(shown[1] - '0'));
  }
  world.advance(10.5);
  expectDefendersAt(1.0f);
}

TEST_F(BoostsTest, TheSecondSlotCostsNineHundredFiftyAndTheStrongerRunningSlotHolds) {
  startPlay(950.0f);
  rampage().UseRampage(1);
  EXPECT_EQ(Wallet::StoredMoney(), 0);
  EXPECT_TRUE(rampage().running(1));
  // Two grants raise the first slot to X3 while the second stays at X2. The defenders follow the
  // larger, 3, not the sum 5 or the product 6.
  rampage().AdsRampage(0);
  rampage().AdsRampage(0);
  world.frames(1);
  expectDefendersAt(3.0f);
}

TEST_F(BoostsTest, WarriorsBroughtBackDuringARampageJoinItAndLeaveItWithTheRest) {
  startPlay();
  rampage().AdsRampage(0);
  world.frames(1);
  WarriorAttack_1* fallen = nullptr;
  // Picks an enabled warrior of row 0; if several match, the last one found is used.
  for (WarriorAttack_1* w : warriors())
    if (w->warriorEnable > 0 && w->row_ID == 0) fallen = w;
  ASSERT_NE(fallen, nullptr);
  fallen->TakeDamage(1000000);
  ASSERT_TRUE(fallen->isdead);
  // CheckWarriors brings the fallen warrior back while the rampage is still running.
  FindObjectsOfType<WarriorsCoreUpgrade>().front()->CheckWarriors();
  world.frames(1);
  EXPECT_FALSE(fallen->isdead);
  // Checked on this warrior by itself, since expectDefendersAt would pass over him if he were
  // still dead.
  EXPECT_EQ(fallen->_attack, 2 * fallen->_startAttack);
  expectDefendersAt(2.0f);
  world.advance(10.5);
  expectDefendersAt(1.0f);
}

TEST_F(BoostsTest, TwoRampageResearchLevelsMakeAnElevenSecondRampageThatOutlivesTheScene) {
  startPlay();
  UpgradeDetails* research = nullptr;
  // The right research is recognised by the object it acts on, not by its name.
  for (UpgradeDetails* item : FindObjectsOfType<UpgradeDetails>())
    if (item->ActiveElemeny.get() == rampage().gameObject()) research = item;
  ASSERT_NE(research, nullptr) << "no research lengthens the rampage";
  for (int i = 0; i < 2; ++i) {
    // Gold and gems are refilled in each round, so the first level's cost cannot block the second.
    Wallet::Instance->SetMoney(1000.0f);
    Wallet::Instance->SetGems(100);
    research->Upgrade();
    research->GemUpgradeProcess();
    world.frames(3);
  }
  EXPECT_EQ(research->Level, 2);
  // Two levels add a second to the starting ten, half a second each on average.
  EXPECT_FLOAT_EQ(rampage().timerRampage, 11.0f);

  // The reloaded scene must get the length from the save, since the upgraded rampage object
  // belonged to the old one.
  nextLevel();
  EXPECT_FLOAT_EQ(rampage().timerRampage, 11.0f);
  rampage().AdsRampage(0);
  // 10.9 and then 11.1 seconds bracket the end of the longer rampage.
  world.advance(10.9);
  EXPECT_TRUE(rampage().running(0));
  world.advance(0.2);
  EXPECT_FALSE(rampage().running(0));
}

// Where the boosts stand on screens of a few shapes: clear of their neighbours, finger-sized.
class BoostsLayoutTest : public BoostsTest, public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  static Rectangle rectOf(const std::string& name) {
    for (UiRect* r : FindObjectsOfType<UiRect>(true))
      if (r->gameObject()->name() == name && r->gameObject()->activeInHierarchy()) return r->screenRect();
    // A missing element is recorded as a failure, and the test carries on with an empty rectangle.
    ADD_FAILURE() << name << " is not on the screen";
    return Rectangle{};
  }
  static bool overlap(const Rectangle& a, const Rectangle& b) {
    // The comparisons are strict, so rectangles that merely share an edge do not overlap: one
    // ending at x 100 is clear of one starting there.
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
  }
  static void expectApart(const std::string& name, const std::vector<std::string>& neighbours) {
    for (const std::string& other : neighbours)
      EXPECT_FALSE(overlap(rectOf(name), rectOf(other))) << name << " and " << other;
  }
};

TEST_P(BoostsLayoutTest, TheRampageButtonAndTheBadgesStandClearOfTheHud) {
  // The size is set before the scene loads, so the layout starts out in the shape under test.
  world.engine().system<Display>().setSize(GetParam().first, GetParam().second);
  startPlay(1000.0f);
  // Both bonuses are granted so that their badges are on the screen; rectOf finds active elements
  // only.
  boosts().GrantTimeX2();
  boosts().GrantGoldX3();
  tap("RampageButton");
  settle();
  world.advance(1.6);
  // Converts pixels to units of a screen 1080 high: at a height of 720 the factor is 1.5, so 100
  // units are about 67 pixels.
  const float units = 1080.0f / static_cast<float>(GetParam().second);
  EXPECT_GE(rectOf("RampageButton").height * units, 100.0f);
  EXPECT_GE(rectOf("RampageButton").width * units, 100.0f);
  expectApart("RampageButton", {"ResearchButton", "SwordUpgradeButton", "SpearUpgradeButton"});
  for (const char* badge : {"TimeX2Badge", "GoldX3Badge"})
    expectApart(badge, {"Balances", "Goal", "GoldBonusButton", "Gold3xButton"});
  expectApart("TimeX2Badge", {"GoldX3Badge"});
}

// Two 16:9 screens of different resolution and a wider 20:9 one.
INSTANTIATE_TEST_SUITE_P(Screens, BoostsLayoutTest,
                         ::testing::Values(std::pair{1920, 1080}, std::pair{1280, 720},
                                           std::pair{2400, 1080}));

}  // namespace
}  // namespace rp

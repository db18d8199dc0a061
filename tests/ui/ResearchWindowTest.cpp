/*
 * Plays through the research window: opening and closing it, the state of its lines, and paying
 * for, running and speeding up a research. Gold is saved before the game loads, lines are looked
 * up by the id of their details, and buttons are tapped by names that carry this id. Game time
 * stands still while the window is open, so a countdown moves on only after the window is closed.
 */
#include "engine/ui/Button.h"
#include "game/spells/Rampage.h"
#include "game/upgrades/EarnBuild.h"
#include "game/upgrades/IncomeMoney.h"
#include "game/upgrades/UpgradeDetails.h"
#include "tests/ui/ScreensFixture.h"
#include "ui/ResearchRow.h"
#include "ui/ResearchWindow.h"

namespace rp {
namespace {

class ResearchWindowTest : public test::ScreensTest {
 protected:
  void load(float gold) {
    PlayerPrefs::SetInt(keys::kFirstStart, 1);
    PlayerPrefs::SetFloat(keys::kMoney, gold);
    loadGame();
  }
  ResearchWindow& window() { return *ResearchWindow::Instance; }
  // Lines without details are skipped. An unknown id throws, which GoogleTest reports as a failure
  // of the running test, because a reference cannot express "not found".
  ResearchRow& row(int id) {
    for (ResearchRow* r : FindObjectsOfType<ResearchRow>(true))
      if (r->details && r->details->Id == id) return *r;
    throw std::runtime_error("no research line " + std::to_string(id));
  }
  UpgradeDetails& item(int id) { return *row(id).details; }
  // A part that is missing counts as not showing.
  bool showing(const Ref<GameObject>& part) { return part && part->activeInHierarchy(); }
};

TEST_F(ResearchWindowTest, TheResearchButtonOpensTheWindowOnTheMenuAndInPlayAndItHoldsGameTimeUntilItCloses) {
  PlayerPrefs::SetInt(keys::kLevel, 3);  // past the first level's hints
  load(0.0f);
  // Both rounds run in the same loaded game, so the first close must restore everything before
  // play is pressed.
  for (const bool inPlay : {false, true}) {
    SCOPED_TRACE(inPlay ? "in play" : "on the menu");
    if (inPlay) tap("PlayButton");
    tap("ResearchButton");
    settle();
    EXPECT_TRUE(window().isOpen());
    EXPECT_TRUE(hud().isPopUp);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    tap("ResearchWindowCloseButton");
    settle();
    EXPECT_FALSE(window().isOpen());
    EXPECT_FALSE(hud().isPopUp);
    EXPECT_EQ(Time::timeScale(), 1.0f);
  }
}

TEST_F(ResearchWindowTest, EveryLineShowsItsItemsLevelEffectAndState) {
  PlayerPrefs::SetInt(keys::Key(keys::kResearchLevel, 3), 10);  // tap damage at its top
  load(300.0f);
  tap("ResearchButton");
  settle();
  EXPECT_EQ(row(0).state(), ResearchRow::State::Affordable);
  EXPECT_EQ(item(0).priceDisplayText->text, "250");
  EXPECT_EQ(row(0).durationText->text, "0:05:00");
  EXPECT_EQ(item(0).LevelDisplayText->text, "Level 1");
  EXPECT_EQ(row(1).state(), ResearchRow::State::Affordable);
  EXPECT_EQ(row(3).state(), ResearchRow::State::Maxed);
  EXPECT_TRUE(showing(row(3).maxed));
  EXPECT_FALSE(showing(row(3).idle));
  EXPECT_EQ(row(4).state(), ResearchRow::State::Affordable) << "the rampage's length is researched";
  EXPECT_EQ(FindObjectOfType<Rampage>()->timerRampageDisplayText->text, "10.0 s");

  tap("ResearchStart0Button");
  EXPECT_EQ(Wallet::StoredMoney(), 50);
  EXPECT_EQ(row(0).state(), ResearchRow::State::Running);
  EXPECT_TRUE(showing(row(0).running));
  EXPECT_FALSE(showing(row(0).idle));
  // The time scale is 0 here, so the text still shows the full five minutes.
  EXPECT_EQ(item(0).timerDisplayText->text, "0:05:00") << "the window holds the countdown";
  EXPECT_EQ(row(1).state(), ResearchRow::State::TooDear);
  EXPECT_FALSE(row(1).startButton->interactable);
}

TEST_F(ResearchWindowTest, TheCountdownRunsOnceTheWindowClosesAndTheSpeedUpsFinishIt) {
  load(1000.0f);
  tap("ResearchButton");
  settle();
  tap("ResearchStart0Button");
  tap("ResearchStart1Button");
  tap("ResearchWindowCloseButton");
  // Both researches run side by side. After one minute the expected text is one second below the
  // even 0:04:00.
  world.advance(60.0);
  EXPECT_EQ(item(0).timerDisplayText->text, "0:03:59");
  EXPECT_EQ(item(1).timerDisplayText->text, "0:03:59");

  tap("ResearchButton");
  settle();
  tap("ResearchFaster0Button");
  // The stored level counts from 0 and the label from 1, so level 1 reads "Level 2". The gold left
  // after both starts still covers the new price of 500.
  EXPECT_EQ(item(0).Level, 1);
  EXPECT_EQ(row(0).state(), ResearchRow::State::Affordable);
  EXPECT_EQ(item(0).LevelDisplayText->text, "Level 2");
  EXPECT_EQ(item(0).priceDisplayText->text, "500");
  EXPECT_EQ(item(0).gameObject()->GetComponent<EarnBuild>()->_earnDisplayTextWindow->text, "+2/min");

  // The argument is a difference, not a total: holding 2 gems would pass 3. The purse ends at 5,
  // and the speed-up must use up exactly these.
  Wallet::Instance->SetGems(5 - Wallet::Instance->GetGems());
  tap("ResearchGems1Button");
  EXPECT_EQ(item(1).Level, 1);
  EXPECT_EQ(Wallet::Instance->GetGems(), 0);
  EXPECT_EQ(item(1).gameObject()->GetComponent<IncomeMoney>()->_moneyForKillDisplayText->text, "1.2g/kill");
}

}  // namespace
}  // namespace rp

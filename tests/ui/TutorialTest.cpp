/*
 * Follows the tutorial from the first tap to its end and checks which buttons respond on the way.
 * The stored kTutorialUI mark decides whether it runs: SetUp() removes it, and the skip or the
 * catapult's first shot puts it back. While it runs, _counter holds the step, and the step's own
 * control responds along with a few buttons that are always allowed. The tests leave the tutorial
 * in different ways and check that the buttons are given back and that play starts.
 */
#include <map>
#include <string>

#include "app/AutoPlayer.h"
#include "engine/ui/CanvasGroup.h"
#include "game/battle/Enemy.h"
#include "tests/ui/ScreensFixture.h"
#include "ui/Tutorial.h"

namespace rp {
namespace {

class TutorialTest : public test::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    // The shared SetUp() has just stored this mark for a returning player, so it has to be removed
    // afterwards and before loadGame().
    PlayerPrefs::DeleteKey(keys::kTutorialUI);
  }
  // Valid only once loadGame() has created the tutorial.
  Tutorial& tutorial() { return *Tutorial::Instance; }

  // The active buttons that respond to a press now, by object name.
  static std::vector<std::string> Responding() {
    std::vector<std::string> names;
    for (Button* b : FindObjectsOfType<Button>())
      if (b->IsInteractable()) names.push_back(b->gameObject()->name());
    std::sort(names.begin(), names.end());
    return names;
  }
  // _needButtons holds the controls of the pointed steps first, at 0 to kLastPointed, and the
  // always-allowed buttons after them. With kLastPointed at 6, the search starts at index 7.
  bool alwaysAllowed(const Button* button) {
    const auto& need = tutorial()._needButtons;
    return std::any_of(need.begin() + Tutorial::kLastPointed + 1, need.end(),
                       [button](const Ref<Button>& b) { return b.get() == button; });
  }
  // Every active button that responds is the step's control or an always-allowed one.
  void expectOnlyThrough(const std::string& control) {
    // Without this flag, a lock that held every button, the step's control included, would pass.
    bool seen = false;
    for (Button* b : FindObjectsOfType<Button>()) {
      if (!b->IsInteractable()) continue;
      if (b->gameObject()->name() == control) {
        seen = true;
        continue;
      }
      EXPECT_TRUE(alwaysAllowed(b)) << b->gameObject()->name() << " responds at step " << tutorial()._counter;
    }
    EXPECT_TRUE(seen) << control << " does not respond at step " << tutorial()._counter;
  }
  int enemiesOnTheField() { return static_cast<int>(FindObjectsOfType<Enemy>().size()); }
};

TEST_F(TutorialTest, EachStepLetsOnlyItsControlThroughAndTheHandMovesToIt) {
  loadGame();
  ASSERT_TRUE(Tutorial::Running());
  const char* const controls[] = {"PlayButton",      "SpellBookButton",         "SpellHealButton",
                                  "SwordLineButton", "SwordPopUpUpgradeButton", "TowerSite3Button",
                                  "ResearchButton"};
  for (int step = 0; step <= Tutorial::kLastPointed; ++step) {
    // Asserted, because from a wrong step on, each later tap would miss its control and bury the
    // first failure.
    ASSERT_EQ(tutorial()._counter, step);
    settle();
    expectOnlyThrough(controls[step]);
    EXPECT_EQ(tutorial()._skipButton->activeSelf(), step >= 1) << "the skip shows from the second step";
    // The hand has come to rest by its target, turned to point at it.
    world.advance(3.0);
    const Vector2 hand = tutorial().pointerImage->GetComponent<UiRect>()->anchoredPosition;
    EXPECT_NEAR(hand.x, tutorial()._newPosition.x, 1.0f) << step;
    EXPECT_NEAR(hand.y, tutorial()._newPosition.y, 1.0f) << step;
    const float turn = tutorial().handImage->transform()->localEulerAngles().z;
    // On steps 4 and 6, the upgrade and research buttons, the hand is turned half round; on the
    // others it is upright.
    EXPECT_NEAR(turn, step == 4 || step == 6 ? 180.0f : 0.0f, 0.5f) << step;
    EXPECT_FALSE(tutorial().stepText->text.empty());
    // Pressing the real control is what moves the counter on, so the next pass expects step + 1.
    tap(controls[step]);
  }
  // Step 7: the research window is open and the hand is gone; closing it leads to the catapult.
  settle();
  EXPECT_EQ(tutorial()._counter, 7);
  EXPECT_FALSE(tutorial().pointerImage->activeSelf());
  tap("ResearchWindowCloseButton");
  settle();
  EXPECT_EQ(tutorial()._counter, 8);
  EXPECT_FALSE(tutorial().pointerImage->activeSelf());
  EXPECT_TRUE(menu().handObj->activeSelf()) << "the catapult's hint shows for the last step";
  EXPECT_TRUE(Tutorial::Running());
  // Reaching the last step does not store the mark: a player who quits here is guided again.
  EXPECT_FALSE(PlayerPrefs::HasKey(keys::kTutorialUI));
}

TEST_F(TutorialTest, AControlOfALaterStepChangesNothingButTheGateIsAppliedAgain) {
  loadGame();
  tap("PlayButton");
  ASSERT_EQ(tutorial()._counter, 1);
  // Reports the control of step 4 while step 1 is due. The counter must not jump, and the button
  // due now must still respond.
  tutorial().NextTutorial(4);
  EXPECT_EQ(tutorial()._counter, 1);
  expectOnlyThrough("SpellBookButton");
}

TEST_F(TutorialTest, NothingSpawnsUntilTheSkipAndThenPlayRuns) {
  loadGame();
  tap("PlayButton");
  // Far longer than the 4 seconds that are enough for enemies after the skip, so the empty field
  // is due to the tutorial and not to a slow first wave.
  world.advance(20.0);
  EXPECT_FALSE(MenuUI::IsGame);
  EXPECT_EQ(enemiesOnTheField(), 0) << "the first level waits for the tutorial";
  EXPECT_EQ(QuestManager::Instance->totalEnemies, 0);

  tap("SkipTutorialButton");
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kTutorialUI), 1);
  EXPECT_TRUE(MenuUI::IsGame);
  EXPECT_FALSE(tutorial()._skipButton->activeSelf());
  EXPECT_FALSE(tutorial().pointerImage->activeSelf());
  // Skipped before the catapult was shown: its hint teaches it.
  EXPECT_TRUE(menu().handObj->activeSelf());
  world.advance(4.0);
  EXPECT_GT(enemiesOnTheField(), 0);
  // A second skip does nothing.
  tutorial().SkipTutorial();
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kTutorialUI), 1);
}

TEST_F(TutorialTest, EveryButtonIsGivenBackAsItsOwnerKeepsIt) {
  loadGame();
  // The lock never touches a button's own flag: what the owners set is what comes back.
  std::map<const Button*, bool> own;
  // Inactive buttons are recorded too. The pointers serve as keys and stay valid because this test
  // does not load the scene again.
  for (Button* b : FindObjectsOfType<Button>(true)) own[b] = b->interactable;
  ASSERT_TRUE(menu().MenuUIWrapper->activeSelf());
  const std::vector<std::string> atStart = Responding();
  EXPECT_EQ(atStart.size(), 1u) << "only play responds on the menu";
  tap("PlayButton");
  tap("SkipTutorialButton");
  world.frames(2);
  for (Button* b : FindObjectsOfType<Button>(true)) {
    // The lock is a CanvasGroup on the button's object, so the component has to be gone, not
    // merely switched back.
    EXPECT_EQ(b->GetComponent<CanvasGroup>(), nullptr) << b->gameObject()->name() << " is still held";
    // A button created after the flags were recorded has no entry, and there is nothing to compare
    // it with.
    if (own.count(b) != 0) {
      EXPECT_EQ(b->interactable, own[b]) << b->gameObject()->name();
    }
  }
  // The fill-row button is its row's to give (no warrior has fallen) and stays unusable.
  for (Button* b : FindObjectsOfType<Button>(true))
    if (b->gameObject()->name() == "SwordFillRowButton") {
      EXPECT_FALSE(b->interactable);
    }
  EXPECT_NE(AutoPlayer::FindButton("PauseButton"), nullptr) << "the HUD responds again";
}

TEST_F(TutorialTest, TheCatapultsFirstShotEndsTheTutorialAndGivesTheButtonsBack) {
  loadGame();
  tap("PlayButton");
  // The catapult's first release stores the mark by itself.
  PlayerPrefs::SetInt(keys::kTutorialUI, 1);
  // The test sets both values itself instead of firing. Nothing is called on the tutorial, so it
  // has to notice the end by itself within the two frames below.
  MenuUI::IsGame = true;
  world.frames(2);
  EXPECT_FALSE(Tutorial::Running());
  EXPECT_FALSE(tutorial().pointerImage->activeSelf());
  EXPECT_NE(AutoPlayer::FindButton("PauseButton"), nullptr);
}

TEST_F(TutorialTest, AReturningPlayerIsNotGuidedAndNothingIsHeld) {
  PlayerPrefs::SetInt(keys::kTutorialUI, 1);
  loadGame();
  // True here, where the mark is stored and nobody is guided: the flag does not mean that a
  // tutorial is running. Running() tells that.
  EXPECT_TRUE(Tutorial::isTutorial);
  EXPECT_FALSE(tutorial().pointerImage->activeSelf());
  EXPECT_FALSE(tutorial()._skipButton->activeSelf());
  for (Button* b : FindObjectsOfType<Button>(true))
    EXPECT_EQ(b->GetComponent<CanvasGroup>(), nullptr) << b->gameObject()->name();
  // While the tutorial holds the menu, a single button responds, so more than five shows that no
  // lock is in place.
  EXPECT_GT(Responding().size(), 5u);
  tap("PlayButton");
  // Play starts with the tap itself here; during the tutorial, IsGame stays false after the same
  // tap.
  EXPECT_TRUE(MenuUI::IsGame);
  EXPECT_TRUE(menu().handObj->activeSelf()) << "the first level's catapult hint as before";
}

TEST_F(TutorialTest, TheNextLoadAfterTheSkipStartsWithoutIt) {
  loadGame();
  tap("PlayButton");
  tap("SkipTutorialButton");
  // The mark is not written by the test, so this load can find it only if the skip stored it.
  loadGame();
  EXPECT_FALSE(Tutorial::Running());
  EXPECT_GT(Responding().size(), 5u);
}

}  // namespace
}  // namespace rp

/*
 * Taps the settings window's buttons in the real game scene and checks the results in up to three
 * places: the value stored in PlayerPrefs, the window's state text and the thing the setting
 * controls. Catapult and palette changes take effect when closing the window loads the scene
 * again, so those tests close it with tapAndReload(). The other settings act on the tap; their
 * tests call loadGame() themselves to see the stored value restored. A scene load replaces the
 * objects, so a test has to look them up again after one. Further tests store damaged values and
 * expect a default.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "game/catapult/CanonChoice.h"
#include "game/catapult/CanonController.h"
#include "game/catapult/CanonPointController.h"
#include "game/catapult/Projectile3D.h"
#include "game/catapult/Screenshake.h"
#include "game/upgrades/CanonUpgrade.h"
#include "tests/ui/ScreensFixture.h"
#include "ui/BossBar.h"
#include "ui/ColourPalette.h"
#include "ui/FPS.h"
#include "ui/FrameRate.h"
#include "ui/SettingsWindow.h"
#include "ui/TextSize.h"

namespace rp {
namespace {

// The inherited SetUp() registers the scenes and stores two marks but touches none of the settings
// tested here. A test that needs a stored setting has to write it before loadGame(), because the
// scene reads it while being built.
class SettingsWindowTest : public test::ScreensTest {};

TEST_F(SettingsWindowTest, ANewPlayerGetsTheDragCatapult) {
  loadGame();
  // Passing true includes inactive objects, so a catapult that was built but hidden would be found
  // too.
  EXPECT_EQ(FindObjectsOfType<Projectile3D>(true).size(), 1u);
  EXPECT_EQ(FindObjectsOfType<CanonPointController>(true).size(), 1u);
  EXPECT_TRUE(FindObjectsOfType<CanonController>(true).empty()) << "only the chosen catapult is built";
}

TEST_F(SettingsWindowTest, ChoosingSwipeIsSavedAndTheSceneIsBuiltWithTheSwipeCatapult) {
  loadGame();
  tap("SettingsButton");
  settle();
  tap("SwipeButton");
  // The choice is stored by the tap itself, while the window is still open and the old catapult is
  // still in the scene.
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kCanonControl), 1);
  tapAndReload("SettingsUICloseButton");
  // Searched for after the reload: catapult pointers taken before it would belong to the scene
  // that was replaced.
  const std::vector<CanonController*> swipe = FindObjectsOfType<CanonController>(true);
  ASSERT_EQ(swipe.size(), 1u);
  EXPECT_TRUE(FindObjectsOfType<Projectile3D>(true).empty());
  EXPECT_TRUE(FindObjectsOfType<CanonPointController>(true).empty());
  const CanonController& canon = *swipe.front();
  // The HUD's reload ring and the catapult upgrade drive the swipe catapult.
  EXPECT_TRUE(canon.timerImg);
  EXPECT_TRUE(canon.CanonText);
  ASSERT_TRUE(CanonUpgrade::Instance);
  EXPECT_TRUE(canon.BlastExplosion) << "the upgrade's level table chose the blast";
  // The expected radius is read from the row of the current level, so the check holds at whatever
  // level the upgrade stands.
  EXPECT_EQ(canon.blastRadius, CanonUpgrade::Instance->row(CanonUpgrade::Instance->canonLevel).blastRadius);
  // Back to drag for the next scene.
  tap("SettingsButton");
  settle();
  tap("DragAimButton");
  tapAndReload("SettingsUICloseButton");
  EXPECT_EQ(FindObjectsOfType<Projectile3D>(true).size(), 1u);
  EXPECT_TRUE(FindObjectsOfType<CanonController>(true).empty());
}

TEST_F(SettingsWindowTest, ClosingWithoutAChangeKeepsTheScene) {
  loadGame();
  const int loads = world.engine().scenes().loadCount();
  tap("SettingsButton");
  settle();
  // Drag is what a new player already has, so this presses a choice button without changing the
  // choice.
  tap("DragAimButton");
  tap("SettingsUICloseButton");
  // tapAndReload() would fail here because it demands a load. Thirty frames give a wrongly
  // requested one time to show up in the counter.
  world.frames(30);
  EXPECT_EQ(world.engine().scenes().loadCount(), loads);
}

TEST_F(SettingsWindowTest, ShowFpsIsSavedAndShowsTheLabel) {
  loadGame();
  const SettingsWindow* settings = FindObjectOfType<SettingsWindow>();
  ASSERT_NE(settings, nullptr);
  EXPECT_FALSE(settings->fpsLabel->activeSelf()) << "off for a new player";
  tap("SettingsButton");
  settle();
  tap("ShowFpsButton");
  // Stored at the tap; closing the window is not needed for the setting to be kept or for the
  // label to appear.
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kShowFps), 1);
  EXPECT_TRUE(settings->fpsLabel->activeSelf());
  EXPECT_EQ(settings->fpsStateText->text, "On");
  tap("SettingsUICloseButton");
  // The next scene shows it from the saved setting.
  loadGame();
  // The settings pointer above belongs to the first scene, so the window is looked up afresh.
  const SettingsWindow* next = FindObjectOfType<SettingsWindow>();
  ASSERT_NE(next, nullptr);
  EXPECT_TRUE(next->fpsLabel->activeSelf());
}

TEST_F(SettingsWindowTest, ReduceShakeIsSavedAndTheCameraMovesAQuarterAsFar) {
  loadGame();
  tap("SettingsButton");
  settle();
  tap("ReduceShakeButton");
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kReduceShake), 1);
  EXPECT_EQ(FindObjectOfType<SettingsWindow>()->shakeStateText->text, "On");
  tap("SettingsUICloseButton");
  loadGame();
  EXPECT_EQ(FindObjectOfType<SettingsWindow>()->shakeStateText->text, "On") << "restored from the save";

  Screenshake& shake = *Screenshake::Instance;
  Transform* camera = shake.cam->transform();
  // SetReduced() switches the mode directly, so both modes are measured in one scene whatever the
  // save says.
  for (const bool reduced : {false, true}) {
    Screenshake::SetReduced(reduced);
    float farthest = 0.0f;
    for (int i = 0; i < 20; ++i) {
      // Set to full again before each step, so all 20 samples are taken at the same strength,
      // whatever FixedUpdate() leaves behind.
      Screenshake::ShakeAmount = 1.0f;
      shake.FixedUpdate();
      // Distance is measured from the camera's resting place, and the largest of the 20 samples
      // counts. At amount 1 it has to come to 1.0 normally and to kReducedShare when reduced,
      // within 0.01.
      farthest = std::max(farthest, glm::length(camera->position() - shake.StartingPosition));
    }
    EXPECT_NEAR(farthest, reduced ? Screenshake::kReducedShare : 1.0f, 0.01f) << reduced;
  }
}

TEST_F(SettingsWindowTest, FrameRateCyclesThroughTheChoicesAndIsRestored) {
  // Set before the scene is built, so that the display's own rate is among the choices from the
  // start.
  FrameRate::SetDisplayRate(144);
  loadGame();
  EXPECT_EQ(FindObjectOfType<SettingsWindow>()->frameRateText->text, "60 FPS") << "the default";
  tap("SettingsButton");
  settle();
  // 60 → the display's 144 → 30 → 60.
  for (const int expected : {144, 30, 60}) {
    tap("FrameRateButton");
    EXPECT_EQ(PlayerPrefs::GetInt(keys::kFrameRate), expected);
    EXPECT_EQ(FindObjectOfType<SettingsWindow>()->frameRateText->text, FrameRate::Label(expected));
  }
  // Two more taps lead from 60 over 144 to 30. Ending on a value other than the default of 60 is
  // what lets the next load prove that the save was read.
  tap("FrameRateButton");
  tap("FrameRateButton");
  tap("SettingsUICloseButton");
  loadGame();
  EXPECT_EQ(FindObjectOfType<SettingsWindow>()->frameRateText->text, "30 FPS") << "restored from the save";

  // On a 60 Hz display there is no third choice, and a rate saved on a faster one reads as 60.
  FrameRate::SetDisplayRate(60);
  EXPECT_EQ(FrameRate::Choices(), (std::vector<int>{30, 60}));
  test::LogCapture log;
  // 144 was a valid choice on the faster display. Here it reads back as 60, and the warning names
  // the rejected rate. The log capture has to exist before this call to see it.
  FrameRate::Save(144);
  EXPECT_EQ(FrameRate::Saved(), 60);
  EXPECT_TRUE(log.contains("frame rate 144"));
  // Text stored under a key that is read as a number also falls back to 60.
  PlayerPrefs::SetString(keys::kFrameRate, "fast");
  EXPECT_EQ(FrameRate::Saved(), 60);
  // The display rate is set through a static call and is not part of the scene, so the test does
  // not leave its 60 behind.
  FrameRate::SetDisplayRate(0);
}

// The colours of the ground markers under the defenders and a boss on the field now.
std::set<std::pair<float, float>> SideDiscColours() {
  // A set drops duplicates: ten defenders with the same disc give one entry. Red and blue stand
  // for the colour, because a pair of floats can be ordered and a set needs that.
  std::set<std::pair<float, float>> colours;
  for (MeshRenderer* r : FindObjectsOfType<MeshRenderer>())
    if (r->gameObject()->name() == "SideDisc")
      colours.insert({r->material()->color.r, r->material()->color.b});
  return colours;
}

// Reduces a palette colour to the same two channels, so expected and found colours compare
// directly.
std::pair<float, float> Key(Color c) {
  return {c.r, c.b};
}

TEST_F(SettingsWindowTest, TheColourBlindPaletteIsSavedAndTheSceneIsBuiltInIt) {
  PlayerPrefs::SetInt(keys::kLevel, 9);  // a level with a boss
  loadGame();
  tap("SettingsButton");
  settle();
  tap("ColourBlindButton");
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kColourPalette), 1);
  EXPECT_EQ(FindObjectOfType<SettingsWindow>()->paletteStateText->text, "On");
  tapAndReload("SettingsUICloseButton");
  EXPECT_EQ(FindObjectOfType<SettingsWindow>()->paletteStateText->text, "On") << "restored from the save";
  // The label belongs to the menu, not to the settings window, so this shows that the palette
  // reaches other screens.
  EXPECT_EQ(menu().bloodText->color, ColourPalette::kColourBlind.redBlood)
      << "the blood choice's label follows";
  tap("PlayButton");
  // spawnBoss() returns null when the level's quest has no boss prefab, which is why the level was
  // stored before loading.
  ASSERT_NE(spawnBoss(), nullptr);
  const std::set<std::pair<float, float>> colourBlind{Key(ColourPalette::kColourBlind.friendDisc),
                                                      Key(ColourPalette::kColourBlind.foeRing)};
  // The sets have to be equal. A disc left in another colour would add an entry, and a missing
  // defender or boss marker would remove one.
  EXPECT_EQ(SideDiscColours(), colourBlind);
  const BossBar* bossBar = FindObjectOfType<BossBar>();
  ASSERT_NE(bossBar, nullptr);
  EXPECT_EQ(bossBar->fill->color, ColourPalette::kColourBlind.foeBar);
}

TEST_F(SettingsWindowTest, TextSizeCyclesIsRestoredAndSizesTheScreensAtOnce) {
  loadGame();
  UiSystem& screens = world.engine().system<UiSystem>();
  EXPECT_EQ(screens.textScale(), 1.0f) << "100% for a new player";
  tap("SettingsButton");
  settle();
  for (const int expected : {125, 150, 100}) {
    tap("TextSizeButton");
    EXPECT_EQ(PlayerPrefs::GetInt(keys::kTextSize), expected);
    EXPECT_EQ(FindObjectOfType<SettingsWindow>()->textSizeText->text, TextSize::Label(expected));
    // No reload comes between the tap and this check: 125 has to give a scale of 1.25 straight
    // away.
    EXPECT_FLOAT_EQ(screens.textScale(), static_cast<float>(expected) / 100.0f);
  }
  // From 100, two taps store 150, which differs from the default.
  tap("TextSizeButton");
  tap("TextSizeButton");
  tap("SettingsUICloseButton");
  // Puts the live scale back to 1 without touching the save, so the 1.5 below can come only from
  // loading the scene.
  screens.setTextScale(1.0f);
  loadGame();
  EXPECT_FLOAT_EQ(screens.textScale(), 1.5f) << "restored from the save when the scene is built";
  EXPECT_EQ(FindObjectOfType<SettingsWindow>()->textSizeText->text, "150%");
}

TEST_F(SettingsWindowTest, ADamagedTextSizeReadsAs100WithAWarning) {
  // None of these is one of the choices 100, 125 and 150: they lie below, between and above them,
  // and one is negative.
  for (const int saved : {0, 90, 175, -125}) {
    // A fresh capture for each value, so that a warning from an earlier pass cannot satisfy this
    // one.
    test::LogCapture log;
    PlayerPrefs::SetInt(keys::kTextSize, saved);
    loadGame();
    EXPECT_EQ(world.engine().system<UiSystem>().textScale(), 1.0f) << saved;
    EXPECT_TRUE(log.contains("text size " + std::to_string(saved) + "%")) << saved;
    EXPECT_EQ(FindObjectOfType<SettingsWindow>()->textSizeText->text, "100%") << saved;
  }
}

TEST_F(SettingsWindowTest, AnUnknownSavedChoiceReadsAsDragWithAWarning) {
  test::LogCapture log;
  // Saved() is asked directly, so no scene is needed. Neither an unknown number nor, below, text
  // in place of a number may select a catapult other than drag.
  PlayerPrefs::SetInt(keys::kCanonControl, 7);
  EXPECT_EQ(CanonChoice::Saved(), CanonChoice::Control::Drag);
  EXPECT_TRUE(log.contains("catapult choice 7"));
  PlayerPrefs::SetString(keys::kCanonControl, "swipe");
  EXPECT_EQ(CanonChoice::Saved(), CanonChoice::Control::Drag);
}

}  // namespace
}  // namespace rp

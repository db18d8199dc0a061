/*
 * Covers the boot countdown and the popups that can hold it up: no network, an optional or
 * compulsory update, and first-run consent. The tests pin the network state, load the boot scene
 * and step frames until the game scene is active or time runs out. An open popup stops the game's
 * clock, which is what holds the countdown, so many checks come down to whether the game scene is
 * reached. Closing a popup must start the clock again only if the level was not paused.
 */
#include <gtest/gtest.h>

#include "game/state/GameFlags.h"
#include "tests/ui/ScreensFixture.h"
#include "ui/LoadingAnim.h"
#include "ui/NetwrokPopUpUI.h"
#include "ui/NewUpdatesPopupUI.h"
#include "ui/gdpr.h"

namespace rp::test {
namespace {

class LiveScreensTest : public ScreensTest {
 protected:
  Device& device() { return world.engine().system<Device>(); }
  // Boots with the network as given and runs `seconds` of frames; true when the game scene is up.
  bool boot(bool network, double seconds) {
    // The network state is pinned before the scene loads, so the boot sees it from its first
    // frame.
    device().pinNetwork(network);
    world.engine().scenes().loadNow(kBootScene);
    return runUntilGame(seconds);
  }
  bool runUntilGame(double seconds) {
    // Counts 60 frames to a second and stops as soon as the game scene is up, so 0.5 allows at
    // most 30 frames.
    for (int i = 0; i < static_cast<int>(seconds * 60) && !inGame(); ++i) world.frames(1);
    return inGame();
  }
  bool inGame() { return world.engine().scenes().activeIndex() == kGameScene; }
  NetwrokPopUpUI& networkPopup() { return *FindObjectOfType<NetwrokPopUpUI>(); }
  NewUpdatesPopupUI& updatePopup() { return *FindObjectOfType<NewUpdatesPopupUI>(); }
};

TEST_F(LiveScreensTest, WithNetworkTheBootMovesOnAfterItsCountdownAndCountsTheOpen) {
  device().pinNetwork(true);
  world.engine().scenes().loadNow(kBootScene);
  ASSERT_TRUE(LoadingAnim::instance);
  const int loadTime = LoadingAnim::instance->loadTime;
  // The scene is asked for loadTime − 1 seconds after boot, not earlier.
  world.advance(loadTime - 1 - 0.1);
  EXPECT_FALSE(inGame());
  EXPECT_TRUE(runUntilGame(0.5));
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kVipGameOpen), 1);
  ASSERT_EQ(events("UserSession_Count").size(), 1u);
  EXPECT_EQ(events("UserSession_Count")[0]["params"]["Vip_User"], 1);
}

TEST_F(LiveScreensTest, OneLoadingStepGoesToTheGameSceneAtOnce) {
  device().pinNetwork(true);
  world.engine().scenes().loadNow(kBootScene);
  // The countdown already running is stopped first, so only the restarted one can finish. With
  // loadTime at 1 the wait of loadTime − 1 is zero.
  LoadingAnim::instance->StopAllCoroutines();
  LoadingAnim::instance->loadTime = 1;
  LoadingAnim::instance->Start();
  EXPECT_TRUE(LoadingAnim::instance->finished());
}

TEST_F(LiveScreensTest, WithoutNetworkTheBootWaitsUnderTheNetworkPopupAndRetryStartsItOver) {
  EXPECT_FALSE(boot(false, 5.0));
  EXPECT_TRUE(networkPopup().NetworkWindowsUI->isShown());
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_EQ(events("PopUp_Show").size(), 1u);
  device().pinNetwork(true);
  const int loads = world.engine().scenes().loadCount();
  tap("NetworkRetryButton");
  EXPECT_GT(world.engine().scenes().loadCount(), loads);  // the boot again
  EXPECT_TRUE(runUntilGame(5.0));
  // The boot scene ran twice, but the open is counted once.
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kVipGameOpen), 1);
}

TEST_F(LiveScreensTest, AnOpenPopupFreezesTheCountdownAndClosingTheOptionalOneLetsItGoOn) {
  device().pinNetwork(true);
  world.engine().scenes().loadNow(kBootScene);
  world.frames(1);
  updatePopup().ShowWindow(true);
  updatePopup().CheckForUpdates();
  EXPECT_FALSE(runUntilGame(5.0));
  EXPECT_TRUE(GetIds::Current().isPopup);
  tap("UpdateNotNowButton");
  EXPECT_FALSE(GetIds::Current().isPopup);
  EXPECT_TRUE(runUntilGame(5.0));
}

TEST_F(LiveScreensTest, TheCompulsoryPopupsNotNowOnlyClicksAndTheBootNeverFinishes) {
  device().pinNetwork(true);
  world.engine().scenes().loadNow(kBootScene);
  world.frames(1);
  updatePopup().ShowWindow(false);
  updatePopup().CheckForCompulsoryUpdates();
  EXPECT_FALSE(updatePopup().uiNotNowButton->gameObject()->activeSelf());
  // The hidden button cannot be tapped, so its handler is called directly. The window must stay
  // up, and the single opened address comes from the Update button.
  updatePopup().uiNotNowButton->onClick.Invoke();
  tap("UpdateNowButton");
  EXPECT_TRUE(updatePopup().UpdateWindowsUI->isShown());
  EXPECT_EQ(device().openedUrls().size(), 1u);
  EXPECT_FALSE(runUntilGame(5.0));
}

TEST_F(LiveScreensTest, TheUpdateIsOfferedOnceARunEvenAfterItWasDismissed) {
  device().pinNetwork(true);
  world.engine().scenes().loadNow(kBootScene);
  world.frames(1);
  updatePopup().CheckForUpdates();
  tap("UpdateNotNowButton");
  settle();
  // Both checks are repeated after the dismissal, and neither may bring the window back during
  // this run.
  updatePopup().CheckForUpdates();
  updatePopup().CheckForCompulsoryUpdates();
  settle();
  EXPECT_FALSE(updatePopup().UpdateWindowsUI->isShown());
  EXPECT_FALSE(GetIds::Current().isPopup);
}

TEST_F(LiveScreensTest, ClosingTheNetworkPopupOverAPausedLevelLeavesTimeStopped) {
  device().pinNetwork(true);
  ASSERT_TRUE(boot(true, 5.0));
  world.frames(2);
  // Closing the popup must not undo a pause: with the flag set the time scale stays 0, and with it
  // cleared the same open and close brings it back to 1.
  GameFlags::_isPause = true;
  Time::setTimeScale(0.0f);
  networkPopup().OpenWindow();
  networkPopup().CloseWindow();
  EXPECT_EQ(Time::timeScale(), 0.0f);
  GameFlags::_isPause = false;
  networkPopup().OpenWindow();
  networkPopup().CloseWindow();
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(inGame());
}

TEST_F(LiveScreensTest, AFreshInstallShowsTheConsentWindowUntilAccepted) {
  // Without this key the game behaves as freshly installed; accepting stores 1, which keeps the
  // window closed at the second load.
  PlayerPrefs::DeleteKey(keys::kShowWin);
  loadGame();
  gdpr* consent = FindObjectOfType<gdpr>();
  ASSERT_NE(consent, nullptr);
  EXPECT_TRUE(consent->gdprWindow->activeSelf());
  tap("TermsButton");
  EXPECT_EQ(device().openedUrls().back(), GetIds::Current().Term_Cond_URL);
  tap("AcceptButton");
  EXPECT_FALSE(consent->gdprWindow->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kShowWin), 1);
  EXPECT_EQ(events("New_Users").size(), 1u);
  loadGame();
  EXPECT_FALSE(FindObjectOfType<gdpr>()->gdprWindow->activeSelf());
}

}  // namespace
}  // namespace rp::test

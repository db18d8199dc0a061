/*
 * Checks that rewards for watched videos survive a sudden kill and are not paid again. A forked
 * child plays the game on a temporary data directory, finishes one video, starts another and sends
 * its balances through a pipe. The parent kills it, starts a second engine on the same directory
 * and compares the stored values with those it was sent.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/scenes/assembly/Scenes.h"
#include "engine/Engine.h"
#include "game/state/Wallet.h"
#include "services/save/SaveKeys.h"
#include "tests/support/TestVideos.h"
#include "tests/support/TestWorld.h"
#include "ui/GameUI.h"
#include "ui/VideoCard.h"

namespace rp {
namespace {

constexpr float kFrame = test::TestWorld::kFrame;

EngineOptions On(const test::TempDir& dir) {
  EngineOptions options;
  options.dataDir = dir.path();
  options.headless = true;
  return options;
}

// The first card found, or null when there is none.
VideoCard* Card() {
  for (VideoCard* c : FindObjectsOfType<VideoCard>()) return c;
  return nullptr;
}

// The -1 values mean that the second video was not playing: the child then sends them unchanged,
// and the parent stops on the negative gold. Plain ints, so the struct can cross the pipe as
// bytes.
struct Balances {
  int gold = -1;
  int gems = -1;
  int watched = -1;
  int paid = -1;
};

// In a child: a fresh game watches a gold video to its end, starts a gems video, tells what it holds
// halfway through the second video and waits there to be killed.
[[noreturn]] void WatchAndWait(const test::TempDir& dir, int ready) {
  Balances held;
  {
    Engine engine(On(dir));
    RegisterScenes(engine.scenes());
    test::InstallTestVideos(engine, SupportedAdvertisers::Vungle, 4.0f);
    engine.scenes().loadNow(kGameScene);
    engine.runFor(0.5, kFrame);
    GameUI& hud = *GameUI::Instance;
    // Taken before the first video, so that paid holds only the gain and not the starting balance.
    const int before = Wallet::StoredMoney();
    hud.AdsAdd1k_Coins();
    hud.watchHeaderAdsButton();
    // Ends when the video finishes or its card goes, and after 600 frames at the latest.
    for (int i = 0; i < 600 && Card() != nullptr && !Card()->finished(); ++i) engine.step(kFrame);
    if (Card() != nullptr) Card()->Close();
    engine.step(kFrame);
    hud.AdsAdd_Gems();
    hud.watchHeaderAdsButton();
    for (int i = 0; i < 120; ++i) engine.step(kFrame);
    if (Card() != nullptr && Card()->playing()) {
      held = {Wallet::StoredMoney(), PlayerPrefs::GetInt(keys::kGems),
              PlayerPrefs::GetInt("VungleRewardCount"), Wallet::StoredMoney() - before};
    }
    // _exit leaves at once, without running destructors or returning into the parent's test code.
    if (write(ready, &held, sizeof held) != static_cast<ssize_t>(sizeof held)) _exit(2);
    // pause returns after a handled signal, hence the loop. Leaving this scope would destroy the
    // engine, an orderly end that the test must not have.
    for (;;) pause();  // killed here, in the middle of the video
  }
}

TEST(VideoCrashTest, AGameKilledWhileAVideoPlaysKeepsWhatWasGrantedAndGrantsNothingTwice) {
  test::TempDir dir;
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    WatchAndWait(dir, ready[1]);
  }
  // With the parent's copy of the write end closed, the read below gets end of file if the child
  // dies early, instead of blocking for good.
  close(ready[1]);
  Balances held;
  ASSERT_EQ(read(ready[0], &held, sizeof held), static_cast<ssize_t>(sizeof held));
  close(ready[0]);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  // Proves that the child was still waiting when killed and had not left by itself.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  ASSERT_GE(held.gold, 0) << "the second video was not playing when the child stopped";
  EXPECT_EQ(held.watched, 1);
  EXPECT_EQ(held.paid, 1000);

  Engine engine(On(dir));
  RegisterScenes(engine.scenes());
  test::InstallTestVideos(engine, SupportedAdvertisers::Vungle, 4.0f);
  engine.scenes().loadNow(kGameScene);
  EXPECT_EQ(Wallet::StoredMoney(), held.gold) << "the watched gold video stays paid";
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kGems), held.gems) << "the video cut short paid nothing";
  EXPECT_EQ(PlayerPrefs::GetInt("VungleRewardCount"), 1);
  // A completion in the new run has no flag left from the old one to pay.
  engine.runFor(1.0, kFrame);
  Advertisements::Instance()->CompleteRewardedVideo(AdType::Vungle);
  EXPECT_EQ(Wallet::StoredMoney(), held.gold);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kGems), held.gems);
}

}  // namespace
}  // namespace rp

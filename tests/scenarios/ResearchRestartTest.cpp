#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "app/scenes/assembly/Scenes.h"
#include "engine/Engine.h"
#include "engine/device/Device.h"
#include "engine/ui/Button.h"
#include "game/upgrades/UpgradeDetails.h"
#include "services/save/SaveKeys.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

EngineOptions On(const test::TempDir& dir) {
  EngineOptions options;
  options.dataDir = dir.path();
  options.headless = true;
  return options;
}

UpgradeDetails* Research(int id) {
  for (UpgradeDetails* d : FindObjectsOfType<UpgradeDetails>())
    if (d->Id == id) return d;
  return nullptr;
}

// In a child: a fresh install comes up, the app comes to the front (a save point, as the platform
// reports it), the first research is started from its button, and the child waits to be killed.
[[noreturn]] void StartResearchAndWait(const test::TempDir& dir, int ready) {
  char result = 'n';
  {
    Engine engine(On(dir));
    RegisterScenes(engine.scenes());
    engine.scenes().loadNow(kGameScene);
    engine.sendApplicationFocus(true);
    engine.step(test::TestWorld::kFrame);
    for (Button* b : FindObjectsOfType<Button>(true))
      if (b->gameObject()->name() == "ResearchStart0Button") b->onClick.Invoke();
    if (UpgradeDetails* d = Research(0); d != nullptr && d->running()) result = 'k';
    if (write(ready, &result, 1) != 1) _exit(2);
    for (;;) pause();  // killed here, with no chance to save anything more
  }
}

// A research started, the game killed, and the game started again later: the time away comes off the
// research before the first frame.
TEST(ResearchRestartTest, AResearchStartedBeforeTheGameWasKilledCountsTheTimeAwayAtTheRestart) {
  struct Case {
    const char* name;
    std::chrono::minutes later;
    bool done;
  };
  const Case cases[] = {{"three hours later: done", std::chrono::minutes(180), true},
                        {"two minutes later: three to go", std::chrono::minutes(2), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      StartResearchAndWait(dir, ready[1]);
    }
    close(ready[1]);
    char started = 0;
    ASSERT_EQ(read(ready[0], &started, 1), 1);
    close(ready[0]);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    ASSERT_EQ(started, 'k') << "the research did not start";

    Engine engine(On(dir));
    engine.system<Device>().pinNow(std::chrono::system_clock::now() + c.later);
    RegisterScenes(engine.scenes());
    engine.scenes().loadNow(kGameScene);
    // No frame has run yet.
    UpgradeDetails* research = Research(0);
    ASSERT_NE(research, nullptr);
    EXPECT_EQ(research->running(), !c.done);
    EXPECT_EQ(research->Level, c.done ? 1 : 0);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::Key(keys::kResearchLevel, 0)), c.done ? 1 : 0);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::Key(keys::kResearchInProcess, 0)), c.done ? 0 : 1);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::kEarnLevel), c.done ? 1 : 0) << "the income research's effect";
    if (!c.done) {
      EXPECT_NEAR(research->timer, 180.0, 5.0);
    }
  }
}

}  // namespace
}  // namespace rp

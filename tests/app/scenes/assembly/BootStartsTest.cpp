/*
 * Boots the app on a temporary data folder and checks what it leaves there: saved values and the
 * events in the analytics file. Each start builds its own engine, runs from the boot scene into
 * the game scene and quits, so successive starts share nothing but the folder. The results are
 * read after a start has ended, except for the castle, which exists only while the game scene is
 * running.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "app/scenes/assembly/Scenes.h"
#include "engine/Engine.h"
#include "engine/device/Device.h"
#include "game/battle/MainBuild.h"
#include "services/settings/LiveAddresses.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

// Starts of the app on one data folder, each a fresh engine as a new process would have.
class BootStartsTest : public ::testing::Test {
 protected:
  // The settings address is set before the boot scene loads. A failed ASSERT_TRUE in here leaves
  // only start(), not the test that called it.
  void start(const std::string& settingsUrl = "", const std::function<void()>& inGame = {}) {
    EngineOptions options;
    options.dataDir = dir.path();
    Engine engine(options);
    engine.system<Device>().pinNetwork(true);
    engine.system<LiveAddresses>().settingsUrl = settingsUrl;
    RegisterScenes(engine.scenes());
    engine.scenes().loadNow(kBootScene);
    ASSERT_TRUE(test::FramesUntil(
        engine, [&] { return engine.scenes().activeIndex() == kGameScene; }, 60.0));
    engine.step(1.0f / 60.0f);
    // Called before quit, while the objects of the game scene can still be looked at.
    if (inGame) inGame();
    engine.quit();
  }
  // Adds one for each line that names the event. The closing quote in the pattern keeps a longer
  // name with the same beginning from matching, and a missing file counts as 0.
  int reported(const std::string& event) const {
    std::ifstream in(dir.path() / "analytics.jsonl");
    int count = 0;
    for (std::string line; std::getline(in, line);)
      count += line.find("\"event\":\"" + event + "\"") != std::string::npos;
    return count;
  }
  // Loads no scene, so looking at a value does not count as another start.
  int savedInt(const std::string& key) {
    EngineOptions options;
    options.dataDir = dir.path();
    Engine engine(options);
    return PlayerPrefs::GetInt(key);
  }

  test::TempDir dir;
};

TEST_F(BootStartsTest, FourStartsCountFourOpensAndReportEach) {
  for (int i = 0; i < 4; ++i) start();
  EXPECT_EQ(savedInt("VipGame_Open"), 4);
  EXPECT_EQ(reported("UserSession_Count"), 4);
  EXPECT_EQ(reported("DataNot_Load"), 0);
}

TEST_F(BootStartsTest, AStartWhoseSettingsCannotBeFetchedReportsItOnce) {
  test::LoopbackServer server([](httplib::Server& s) {
    s.Get("/settings.json", [](const httplib::Request&, httplib::Response& r) { r.status = 503; });
  });
  start(server.url("/settings.json"));
  EXPECT_EQ(reported("DataNot_Load"), 1);
  EXPECT_EQ(reported("UserSession_Count"), 1);
}

TEST_F(BootStartsTest, ASettingsDocumentSetsTheFirstStartsGoldAndTheCastle) {
  test::LoopbackServer server([](httplib::Server& s) {
    s.Get("/settings.json", [](const httplib::Request&, httplib::Response& r) {
      r.set_content(R"({"Start_Gold": 7777, "Start_Gems": 3, "Castle_Health": 55})", "application/json");
    });
  });
  // Three failures stay apart: 0 if the check never ran, -1 if there was no MainBuild, and another
  // number if the document's 55 was not applied.
  int castle = 0;
  start(server.url("/settings.json"),
        [&] { castle = MainBuild::Instance ? MainBuild::Instance->totalHealth : -1; });
  EXPECT_EQ(castle, 55);
  // A second engine on the same folder shows that the gold and gems reached the save, not just the
  // memory of the first run.
  EngineOptions options;
  options.dataDir = dir.path();
  Engine engine(options);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("_money"), 7777.0f);
  EXPECT_EQ(PlayerPrefs::GetInt("_gems"), 3);
}

}  // namespace
}  // namespace rp

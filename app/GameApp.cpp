#include "app/GameApp.h"

#include <chrono>
#include <cstdio>
#include <random>

#include <fmt/format.h>

#include "app/LevelReport.h"
#include "app/StoreDump.h"
#include "app/scenes/Scenes.h"
#include "engine/Engine.h"
#include "engine/store/SettingsStore.h"
#include "game/battle/QuestManager.h"
#include "ui/MenuUI.h"

namespace rp {

int GameApp::Main(int argc, char** argv) {
  CommandLine commandLine = CommandLine::Parse(argc, argv);
  if (!commandLine.ok) return commandLine.exitCode;
  return GameApp(std::move(commandLine)).run();
}

int GameApp::dumpStore() {
  const auto file = commandLine_.dataDir / "settings.db";
  if (!std::filesystem::exists(file)) {
    std::fprintf(stderr, "no saved game in %s\n", commandLine_.dataDir.c_str());
    return 1;
  }
  SettingsStore store(file);
  std::printf("%s\n", DumpStoreAsJson(store).c_str());
  return 0;
}

int GameApp::run() {
  if (commandLine_.mode == CommandLine::Mode::DumpStore) return dumpStore();

  EngineOptions options;
  options.dataDir = commandLine_.dataDir;
  options.headless = true;
  options.randomSeed = commandLine_.seed != 0 ? commandLine_.seed : std::random_device{}();
  Engine engine(options);
  RegisterScenes(engine.scenes());
  if (!commandLine_.headless) Debug::Log("no window yet: running headless");
  engine.scenes().loadNow(kBootScene);
  return runHeadless(engine);
}

int GameApp::runHeadless(Engine& engine) {
  constexpr float kFrame = 1.0f / 60.0f;
  const auto wallStart = std::chrono::steady_clock::now();
  engine.sendApplicationFocus(true);
  // The boot scene hands over to the game scene on its first frames.
  for (int i = 0; i < 120 && !engine.quitRequested() && engine.scenes().activeIndex() != kGameScene; ++i)
    engine.step(kFrame);
  // No menu is pressed headless: play starts at once, as a player pressing play would start it.
  if (MenuUI* menu = MenuUI::Instance; menu != nullptr && QuestManager::Instance && !QuestManager::Instance->spawning())
    menu->StartGame();
  const double playStart = engine.clock().time;
  LevelReport report;
  while (!engine.quitRequested()) {
    report = LevelReport::Read(engine.clock().time - playStart);
    if (report.outcome != LevelReport::Outcome::Playing || report.seconds >= commandLine_.seconds - 1e-9) break;
    engine.step(kFrame);
  }
  std::printf("%s\n", report.line().c_str());
  engine.quit();
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  const Clock& clock = engine.clock();
  std::printf("%s\n", fmt::format("headless run: scene {}, {} frames, {:.1f} s of game time in {:.2f} s ({:.0f}x real time), {} objects",
                                  engine.scenes().activeName(), clock.frameCount, clock.time, wall,
                                  wall > 0 ? clock.time / wall : 0.0, engine.world().objects().size())
                          .c_str());
  return 0;
}

}  // namespace rp

#include "app/GameApp.h"

#include <chrono>
#include <cstdio>
#include <random>

#include <fmt/format.h>

#include "app/HeadlessPlay.h"
#include "app/StoreDump.h"
#include "app/scenes/Scenes.h"
#include "engine/Engine.h"
#include "engine/store/SettingsStore.h"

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
  return runHeadless(engine);
}

int GameApp::runHeadless(Engine& engine) {
  const auto wallStart = std::chrono::steady_clock::now();
  HeadlessPlay play(engine);
  if (!play.start()) {
    std::fprintf(stderr, "the game scene did not come up\n");
    return 1;
  }
  engine.sendApplicationFocus(true);
  std::printf("%s\n", play.playUntilEnd(commandLine_.seconds).line().c_str());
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

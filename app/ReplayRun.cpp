/*
 * Plays a replay file from start to end in an engine without a window and prints what happened.
 * Play reads the file, makes a temporary folder and hands both to PlayIn, which writes the save,
 * builds the engine and its player, and then lets one of two watch loops drive the frames. Both
 * loops end when the recording runs out or the game asks to quit, then shut the engine down and
 * print a summary.
 */
#include "app/ReplayRun.h"

#include <stdlib.h>

#include <cstdio>

#include "app/Assets.h"
#include "app/AutoPlayer.h"
#include "app/ContentHash.h"
#include "app/GameApp.h"
#include "app/LevelReport.h"
#include "app/LiveSettings.h"
#include "app/ReplayPlayer.h"
#include "app/TextFile.h"
#include "app/scenes/assembly/Scenes.h"
#include "engine/Engine.h"
#include "engine/device/Device.h"
#include "game/state/GameFlags.h"
#include "services/settings/LiveAddresses.h"
#include "ui/GameUI.h"

namespace rp {

std::optional<ReplayFile> ReplayRun::Read(const std::filesystem::path& path) {
  std::string error;
  if (const auto bytes = TextFile::Read(path, ReplayFile::kMaxBytes, error))
    if (auto file = ReplayFile::parse(*bytes, error)) return file;
  std::fprintf(stderr, "ramparto: %s: %s\n", path.c_str(), error.c_str());
  return std::nullopt;
}

int ReplayRun::Play(const std::filesystem::path& path) {
  const std::optional<ReplayFile> file = Read(path);
  if (!file) return 1;
  // Other content is no reason to stop: the warning goes to stderr and the replay runs, keeping
  // stdout for the level lines.
  if (const std::string here = ContentHash::Of(AssetDir()); here != file->contentHash)
    std::fprintf(stderr, "warning: recorded on other content (%s, here %s): the replay may part from it\n",
                 file->contentHash.c_str(), here.c_str());
  // The player's data folder is left alone: the recorded save goes into a folder of its own.
  std::string folder = (std::filesystem::temp_directory_path() / "ramparto-replay-XXXXXX").string();
  // mkdtemp replaces the X's in the string itself, so from here on the variable holds the real
  // folder name.
  if (mkdtemp(folder.data()) == nullptr) {
    std::fprintf(stderr, "ramparto: no folder for the replay's save in %s\n", folder.c_str());
    return 1;
  }
  // The engine lives inside PlayIn and is destroyed by the time it returns, so the folder is
  // removed after its last user. A failed removal leaves the exit code as it was.
  const int exitCode = PlayIn(folder, *file);
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  return exitCode;
}

// Set up as the recorded session was, on its save, seed and screen, with no live service.
int ReplayRun::PlayIn(const std::filesystem::path& folder, const ReplayFile& file) {
  // The save has to be on disk before the engine below is built with this folder as its data
  // folder.
  if (!ReplayPlayer::RestoreSave(file, folder / "settings.db")) {
    std::fprintf(stderr, "ramparto: the replay's save cannot be written in %s\n", folder.c_str());
    return 1;
  }
  EngineOptions options;
  options.dataDir = folder;
  options.headless = true;
  options.screenLayer = file.screenLayer;
  options.randomSeed = file.seed;
  Engine engine(options);
  GameApp::UseShippedFonts(engine);
  LiveSettings::Install(engine.system<LiveAddresses>(), {}, folder, true);
  engine.system<Device>().pinNetwork(true);
  RegisterScenes(engine.scenes());
  InstallAdvertisements(engine);
  // Created before the boot scene loads, so that the scene already meets the replayed screen and
  // clock. Declared after the engine, it is also destroyed first, which its reference to the
  // engine needs.
  ReplayPlayer player(engine, file);
  engine.scenes().loadNow(kBootScene);
  if (file.autoplay) {
    WatchAutoplay(engine, player, file);
  } else {
    WatchPerson(engine, player);
  }
  return 0;
}

void ReplayRun::WatchAutoplay(Engine& engine, ReplayPlayer& player, const ReplayFile& file) {
  AutoPlayer watcher(engine);
  // The watcher gets the recorded buying choice, so that its own decisions follow those of the
  // session it reports on.
  watcher.shopper().enabled = file.buys;
  watcher.rampagesOn = file.buys;
  watcher.onLevel = [](const AutoPlayer::LevelResult& r) {
    std::printf("%s\n", r.line().c_str());
    // Flushed line by line, so that a reader on a pipe sees a level as it ends.
    std::fflush(stdout);
  };
  engine.sendApplicationFocus(true);
  while (!player.done() && !engine.quitRequested()) {
    watcher.beforeFrame();
    player.step();
  }
  engine.quit();
  std::printf("autoplay: %zu levels, %.1f s of game time, %d rampages\n", watcher.results().size(),
              engine.clock().time, watcher.rampages());
}

void ReplayRun::WatchPerson(Engine& engine, ReplayPlayer& player) {
  engine.sendApplicationFocus(true);
  std::uint64_t hud = 0;
  std::optional<double> playStart;
  bool told = false;
  while (!player.done() && !engine.quitRequested()) {
    player.step();
    // A reload (the next level, a retry, home) makes a new HUD.
    const std::uint64_t id = GameUI::Instance ? GameUI::Instance->instanceId() : 0;
    // The timer and the told mark belong to one HUD, so a new id, or 0 for none, clears both.
    if (id != hud) {
      hud = id;
      playStart.reset();
      told = false;
    }
    if (!GameFlags::IsGame || told) continue;
    // Time counts from the first game frame seen under this HUD: started at 12.0 and decided at
    // 95.5, the level is reported with 83.5 seconds.
    if (!playStart) playStart = engine.clock().time;
    const LevelReport report = LevelReport::Read(engine.clock().time - *playStart);
    if (report.outcome == LevelReport::Outcome::Playing) continue;
    std::printf("%s\n", report.line().c_str());
    // The outcome stays decided on later frames, so this keeps the level to one line.
    told = true;
  }
  engine.quit();
  std::printf("replay: %llu frames, %.1f s of game time\n",
              static_cast<unsigned long long>(engine.clock().frameCount), engine.clock().time);
}

}  // namespace rp

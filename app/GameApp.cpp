#include "app/GameApp.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <random>

#include <SDL.h>
#include <fmt/format.h>
#include <sys/resource.h>

#include "app/Assets.h"
#include "app/AutoPlayer.h"
#include "app/AutoSwiper.h"
#include "app/CatapultAim.h"
#include "app/DevScreens.h"
#include "app/HeadlessPlay.h"
#include "app/LiveSettings.h"
#include "app/MenuIdle.h"
#include "app/ReplayRun.h"
#include "app/SessionRecorder.h"
#include "app/SettingsLinter.h"
#include "app/StoreDump.h"
#include "app/balance/BalanceCommand.h"
#include "app/scenes/assembly/Scenes.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/device/Device.h"
#include "engine/device/LocalNotifications.h"
#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/ColourVision.h"
#include "engine/render/Renderer.h"
#include "engine/store/SettingsStore.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/UiWindow.h"
#include "game/catapult/CanonChoice.h"
#include "game/state/GameFlags.h"
#include "game/state/PlayerData.h"
#include "services/save/SaveKeys.h"
#include "services/settings/LiveAddresses.h"
#include "ui/FrameRate.h"

namespace rp {

namespace {

// When main() began: start-up is told from here.
const std::chrono::steady_clock::time_point processStart = std::chrono::steady_clock::now();

double SecondsSinceStart() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - processStart).count();
}

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// The speed and the memory go to the log, not to what the run prints: the printed lines depend on the
// seed, the save and the content alone, so that two runs can be compared line by line.
void LogSpeed(std::chrono::steady_clock::time_point wallStart, double gameSeconds) {
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  Debug::Log(fmt::format("{:.1f} s of game time in {:.2f} s ({:.0f}x real time), peak memory {:.0f} MB",
                         gameSeconds, wall, wall > 0 ? gameSeconds / wall : 0.0, PeakMegabytes()));
}

// The asked seed, or a fresh one told in the log so that the run can be played again.
std::uint32_t RandomSeed(std::uint32_t asked) {
  if (asked != 0) return asked;
  std::uint32_t seed = 0;
  while (seed == 0) seed = std::random_device{}();
  Debug::Log(fmt::format("random seed {} (--seed {} plays this run again)", seed, seed));
  return seed;
}

// What moves in the scene, for the menu's idle decision.
MenuIdle::State SceneState(Engine& engine, double secondsSinceInput) {
  MenuIdle::State state;
  state.levelRunning = GameFlags::IsGame;
  state.sceneLoading = engine.scenes().loading();
  state.tweening = engine.system<TweenSystem>().activeCount() > 0;
  state.pointerHeld = Input::touchCount() > 0 || Input::GetMouseButton(0);
  state.secondsSinceInput = secondsSinceInput;
  for (const UiWindow* window : FindObjectsOfType<UiWindow>())
    if (window->isAnimating()) state.windowMoving = true;
  // The menu's archers and sparkles loop for ever; only a change of state keeps it awake.
  for (const Animator* animator : FindObjectsOfType<Animator>())
    if (animator->isInTransition()) state.animating = true;
  return state;
}

// Any event from the operating system (a touch, a key, the mouse, the window) counts as the player's.
bool EventsWaiting() {
  SDL_PumpEvents();
  return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
}

}  // namespace

int GameApp::Main(int argc, char** argv) {
  CommandLine commandLine = CommandLine::Parse(argc, argv);
  if (!commandLine.ok) return commandLine.exitCode;
  return GameApp(std::move(commandLine)).run();
}

int GameApp::dumpStore() {
  const auto file = commandLine_.dataDir / "settings.db";
  std::error_code ec;
  if (std::filesystem::exists(commandLine_.dataDir, ec) &&
      !std::filesystem::is_directory(commandLine_.dataDir, ec)) {
    std::fprintf(stderr, "%s is not a folder\n", commandLine_.dataDir.c_str());
    return 1;
  }
  if (!std::filesystem::exists(file, ec)) {
    std::fprintf(stderr, "no saved game in %s\n", commandLine_.dataDir.c_str());
    return 1;
  }
  // Read only: a damaged save is reported as it is, never moved aside or replaced by the dump.
  const auto entries = SettingsStore::ReadEntries(file);
  if (!entries) {
    std::fprintf(stderr, "the saved game in %s cannot be read\n", commandLine_.dataDir.c_str());
    return 1;
  }
  std::printf("%s\n", DumpStoreAsJson(*entries).c_str());
  return 0;
}

bool GameApp::wantsWindow(std::string& videoDriver) const {
  const bool screenshot = !commandLine_.screenshot.empty();
  if (commandLine_.headless) {
    if (screenshot) Debug::LogWarning("--screenshot needs drawing; a --headless run takes none");
    return false;
  }
  if (Window::DisplayAvailable()) return true;
  if (screenshot || commandLine_.exitAfterFrames > 0) {
    // Nothing to show on, but a picture can still be drawn off screen (and timed).
    videoDriver = "offscreen";
    return true;
  }
  Debug::Log("no display: the autoplayer plays the game headless");
  return false;
}

bool GameApp::findContent() const {
  if (!commandLine_.assetDir.empty()) SetAssetDir(commandLine_.assetDir);
  const std::string missing = MissingAssets();
  if (missing.empty()) return true;
  std::fprintf(stderr, "ramparto: %s; reinstall the game or give its data folder with --assets DIR\n",
               missing.c_str());
  return false;
}

// An installed game carries its own typefaces; a build tree takes the system's.
void GameApp::UseShippedFonts(Engine& engine) {
  const std::filesystem::path dir = AssetDir() / "fonts";
  std::error_code ec;
  if (!std::filesystem::is_regular_file(dir / "DejaVuSans.ttf", ec)) return;
  engine.system<Fonts>().setFontFiles(dir / "DejaVuSans.ttf", dir / "DejaVuSans-Bold.ttf");
}

int GameApp::run() {
  if (commandLine_.mode == CommandLine::Mode::DumpStore) return dumpStore();
  if (commandLine_.mode == CommandLine::Mode::LintSettings)
    return SettingsLinter::Run(commandLine_.lintFile, SettingsLinter::KindNamed(commandLine_.lintKind));
  if (!findContent()) return 1;
  if (!commandLine_.replay.empty()) return ReplayRun::Play(commandLine_.replay);
  if (!commandLine_.record.empty() && !canRecord()) return 2;
  if (commandLine_.mode == CommandLine::Mode::Balance) return BalanceCommand(commandLine_.balance).run();

  // The window comes first so that the engine knows whether it runs headless. The engine goes first
  // at the end; its renderer lets go of the window's GL objects while the context still exists.
  std::string videoDriver;
  std::unique_ptr<Window> window;
  if (wantsWindow(videoDriver)) {
    WindowOptions windowOptions;
    windowOptions.videoDriver = videoDriver;
    if (commandLine_.width > 0) {
      windowOptions.width = commandLine_.width;
      windowOptions.height = commandLine_.height;
    }
    window = Window::Open(windowOptions);
    if (!window) {
      if (!commandLine_.screenshot.empty()) return 1;
      Debug::LogWarning("no window: running headless");
    }
  }
  EngineOptions options;
  options.dataDir = commandLine_.dataDir;
  options.headless = window == nullptr;
  options.screenLayer = window != nullptr;
  options.randomSeed = RandomSeed(commandLine_.seed);
  // SDL turns SIGINT and SIGTERM into a quit event that only a window's loop reads, so a run without a
  // window would outlive Ctrl-C, `timeout` and a parent that stops it. The save survives a sudden end.
  if (!window) SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  Engine engine(options);
  UseShippedFonts(engine);
  if (commandLine_.level > 0) PlayerPrefs::SetInt(keys::kLevel, commandLine_.level - 1);
  if (!commandLine_.catapult.empty())
    CanonChoice::Save(commandLine_.catapult == "swipe" ? CanonChoice::Control::Swipe
                                                       : CanonChoice::Control::Drag);
  DevScreens::Prepare(commandLine_.open);
  useLiveServices(engine);
  RegisterScenes(engine.scenes());
  InstallAdvertisements(engine);
  // Input reads SDL's event queue from the first frame on (it is the only reader).
  engine.system<Input>();
  if (window && !engine.system<Renderer>().attach(*window)) {
    if (!commandLine_.screenshot.empty()) return 1;
    Debug::LogWarning("the window cannot be drawn in: running headless");
    window.reset();
  }
  // Without a display the game is still played, as a player would, by the autoplayer; an explicit
  // --headless run keeps the plain level run unless it asks for the autoplay.
  const bool autoplay = window ? commandLine_.autoplay : commandLine_.autoplay || !commandLine_.headless;
  std::unique_ptr<SessionRecorder> recorder;
  if (!commandLine_.record.empty())
    recorder = std::make_unique<SessionRecorder>(engine, autoplay, !commandLine_.noBuy);
  engine.scenes().loadNow(kBootScene);
  const int exitCode = window     ? runWindowed(engine, *window)
                       : autoplay ? runAutoplay(engine)
                                  : runHeadless(engine);
  if (recorder && !recorder->write(commandLine_.record)) {
    std::fprintf(stderr, "ramparto: the replay cannot be written to %s\n", commandLine_.record.c_str());
    return 1;
  }
  return exitCode;
}

// A replay feeds the recorded input events to the game; what reaches it any other way cannot be played
// again.
bool GameApp::canRecord() const {
  const char* refused = nullptr;
  if (commandLine_.headless && !commandLine_.autoplay)
    refused = "a plain --headless run has no player; add --autoplay";
  if (commandLine_.play || commandLine_.aim || !commandLine_.open.empty())
    refused = "--play, --aim and --open start play past the input layer";
  if (refused != nullptr) {
    std::fprintf(stderr, "ramparto: --record: %s\n", refused);
    return false;
  }
  if (!commandLine_.liveSettings.empty())
    Debug::LogWarning("--record: the live documents are not recorded; the replay runs without them");
  return true;
}

// A headless run is a function of its seed, its save and its content: it reaches no service it was not
// pointed at, and the host's network does not hold its boot back.
void GameApp::useLiveServices(Engine& engine) const {
  // A recorded session is one too, so that its replay meets what it met.
  const bool selfContained = engine.options().headless || !commandLine_.record.empty();
  LiveSettings::Install(engine.system<LiveAddresses>(), commandLine_.liveSettings, commandLine_.dataDir,
                        commandLine_.offline || selfContained);
  if (selfContained) engine.system<Device>().pinNetwork(true);
  engine.system<LocalNotifications>().setOpenedFromNotification(commandLine_.fromNotification);
}

std::filesystem::path GameApp::screenshotFileName() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return commandLine_.dataDir / "screenshots" / (std::string("ramparto-") + stamp + ".png");
}

// Minimised before the game asked to run in the background: wait for the window's events instead of
// playing on, and let one frame with no time in it take them in (the restore among them).
bool GameApp::idleInBackground(Engine& engine) {
  if (!engine.system<Input>().appPaused() || engine.system<Device>().runsInBackground()) return false;
  SDL_WaitEventTimeout(nullptr, 250);
  engine.step(0.0f);
  return true;
}

int GameApp::runWindowed(Engine& engine, Window& window) {
  using Clock = std::chrono::steady_clock;
  Renderer& renderer = engine.system<Renderer>();
  const bool screenshot = !commandLine_.screenshot.empty();
  bool screenshotRequested = false;
  int exitCode = 0;
  const bool autoplay = commandLine_.autoplay;
  if (!autoplay && (commandLine_.play || commandLine_.aim || DevScreens::NeedsPlay(commandLine_.open))) {
    HeadlessPlay play(engine);
    if (!play.start()) Debug::LogWarning("--play: the game scene did not come up");
  }
  if (commandLine_.aim) holdAim(engine);
  engine.sendApplicationFocus(true);
  AutoPlayer player(engine);
  setUpAutoPlayer(player);
  // Flushed at once: a window run can end without the usual exit path (a driver's leak report under the
  // sanitizers, a kill), and a level line is what the run is read by.
  player.onLevel = [](const AutoPlayer::LevelResult& r) {
    std::printf("%s\n", r.line().c_str());
    std::fflush(stdout);
  };
  bool opened = commandLine_.open.empty();
  const double openAt = std::max(0.0, commandLine_.screenshotAfter - 1.0);
  auto last = Clock::now();
  float frameSeconds = 1.0f / 60.0f;
  int framesDrawn = 0;
  FrameRate::SetDisplayRate(window.displayRate());
  int rate = 0;
  auto lastInput = last;
  // Timed runs (screenshots, a frame count, the autoplayer) draw at the full rate throughout.
  const bool mayIdle = !autoplay && !screenshot && commandLine_.exitAfterFrames <= 0;
  while (!engine.quitRequested()) {
    if (window.closeRequested()) break;
    if (window.takeScreenshotKeyPresses() > 0) renderer.requestScreenshot(screenshotFileName());
    // Running time, not game time: a window that freezes the game must not hold the picture back.
    const double running = engine.clock().unscaledTime;
    if (!opened && running >= openAt) opened = DevScreens::Open(commandLine_.open) || true;
    if (autoplay) {
      if (static_cast<int>(player.results().size()) >= commandLine_.levels || player.stuck()) break;
      player.beforeFrame();
    }
    if (screenshot && !screenshotRequested && running >= commandLine_.screenshotAfter) {
      renderer.requestScreenshot(commandLine_.screenshot);
      screenshotRequested = true;
    }
    if (idleInBackground(engine)) {
      last = Clock::now();
      frameSeconds = 0.0f;
      continue;
    }
    if (const int saved = FrameRate::Saved(); saved != rate) {
      rate = saved;
      window.setFramesPerSecond(rate);
      Debug::Log(fmt::format("drawing at {} frames per second", rate));
    }
    if (EventsWaiting()) lastInput = Clock::now();
    engine.step(frameSeconds);
    window.present();
    if (commandLine_.frameProfile) profileFrame(engine.profile(), window, framesDrawn);
    if (mayIdle) {
      const double quiet = std::chrono::duration<double>(Clock::now() - lastInput).count();
      if (MenuIdle::ShouldIdle(SceneState(engine, quiet))) {
        // Out the rest of the idle frame, back at once when the player does anything.
        const auto frame = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - last);
        const int wait = 1000 / MenuIdle::kIdleFramesPerSecond - static_cast<int>(frame.count());
        if (wait > 0 && SDL_WaitEventTimeout(nullptr, wait) == 1) lastInput = Clock::now();
      }
    }
    if (++framesDrawn == 1)
      Debug::Log(
          fmt::format("start-up: the first frame was drawn {:.3f} s after start", SecondsSinceStart()));
    if (commandLine_.exitAfterFrames > 0 && framesDrawn >= commandLine_.exitAfterFrames) break;
    if (screenshotRequested && !renderer.screenshotPending()) {
      exitCode = renderer.lastScreenshotWritten().value_or(false) ? 0 : 1;
      if (exitCode == 0 && commandLine_.colourVision &&
          !ColourVision::WriteSimulatedViews(commandLine_.screenshot))
        exitCode = 1;
      break;
    }
    const auto now = Clock::now();
    frameSeconds = std::chrono::duration<float>(now - last).count();
    last = now;
  }
  if (commandLine_.frameProfile) std::printf("frame profile: %s\n", engine.profile().summary().c_str());
  engine.quit();
  return exitCode;
}

void GameApp::profileFrame(FrameProfile& profile, const Window& window, int framesDrawn) {
  // The first second holds the start-up's one-off work (shader compiles, first uploads).
  constexpr int kWarmUpFrames = 60;
  if (framesDrawn == kWarmUpFrames) {
    profile.reset();
    profile.enabled = true;
  } else if (profile.enabled) {
    profile.add(FrameProfile::Part::Drawing, window.lastSwapSeconds());
  }
}

int GameApp::runAutoplay(Engine& engine) {
  const auto wallStart = std::chrono::steady_clock::now();
  AutoPlayer player(engine);
  setUpAutoPlayer(player);
  player.onLevel = [records = commandLine_.levelRecords](const AutoPlayer::LevelResult& r) {
    std::printf("%s\n", r.line().c_str());
    if (records) std::printf("%s\n", r.record().c_str());
    std::fflush(stdout);
  };
  engine.sendApplicationFocus(true);
  // A level that neither ends nor lets the player on is given up after this much play.
  const double cap = commandLine_.secondsGiven ? commandLine_.seconds : 1800.0;
  int exitCode = 0;
  while (static_cast<int>(player.results().size()) < commandLine_.levels && !engine.quitRequested()) {
    if (player.stuck()) {
      std::fprintf(stderr, "autoplay stopped: %s\n", player.stuck()->c_str());
      exitCode = 1;
      break;
    }
    if (player.playSeconds() > cap) {
      std::printf("level %d: unfinished after %.1f s\n", PlayerData::DisplayLevel(), player.playSeconds());
      exitCode = 1;
      break;
    }
    player.beforeFrame();
    engine.step(HeadlessPlay::kFrame);
  }
  engine.quit();
  const Clock& clock = engine.clock();
  std::printf("autoplay: %zu levels, %.1f s of game time, %d rampages\n", player.results().size(), clock.time,
              player.rampages());
  LogSpeed(wallStart, clock.time);
  return exitCode;
}

void GameApp::setUpAutoPlayer(AutoPlayer& player) const {
  player.shopper().enabled = !commandLine_.noBuy;
  if (commandLine_.spender) player.shopper().mode = AutoShopper::Mode::Spender;
  player.rampagesOn = !commandLine_.noBuy;
}

void GameApp::holdAim(Engine& engine) const {
  // The catapult takes aim only once the menu's first hints are done; a development aid skips them.
  if (!PlayerPrefs::HasKey(keys::kMenuTutorial)) PlayerPrefs::SetInt(keys::kMenuTutorial, 1);
  const Vector3 target(commandLine_.aim->first, 0.0f, commandLine_.aim->second);
  if (CanonChoice::Saved() == CanonChoice::Control::Swipe) {
    if (!AutoSwiper::HoldAt(engine, target, commandLine_.fire))
      Debug::LogWarning("--aim: the swipe catapult could not be aimed");
    return;
  }
  if (!CatapultAim::DragTo(engine, target, commandLine_.fire))
    Debug::LogWarning("--aim: the catapult's marker could not be dragged");
}

int GameApp::runHeadless(Engine& engine) {
  const auto wallStart = std::chrono::steady_clock::now();
  HeadlessPlay play(engine);
  if (!play.start()) {
    std::fprintf(stderr, "the game scene did not come up\n");
    return 1;
  }
  Debug::Log(fmt::format("start-up: play began {:.3f} s after start", SecondsSinceStart()));
  engine.sendApplicationFocus(true);
  LevelReport report = play.report();
  if (commandLine_.exitAfterFrames > 0) {
    for (int i = 0; i < commandLine_.exitAfterFrames && report.outcome == LevelReport::Outcome::Playing;
         ++i) {
      play.step();
      report = play.report();
    }
  } else {
    report = play.playUntilEnd(commandLine_.seconds);
  }
  std::printf("%s\n", report.line().c_str());
  engine.quit();
  const Clock& clock = engine.clock();
  std::printf("%s\n", fmt::format("headless run: scene {}, {} frames, {:.1f} s of game time, {} objects",
                                  engine.scenes().activeName(), clock.frameCount, clock.time,
                                  engine.world().objectCount())
                          .c_str());
  LogSpeed(wallStart, clock.time);
  return 0;
}

}  // namespace rp

/*
 * Records play sessions and plays them back in a fresh engine or process, expecting the same level
 * lines again. In the in-process test only the recorder's text links the two runs: it goes through
 * ReplayFile::parse and into a second engine on another temporary folder. In both engine runs the
 * recorder or the replay player is attached before the boot scene loads. Another test builds a
 * ReplayFile by hand to check the device clock, and the last two run the game binary through a
 * shell and judge its output, messages and exit codes.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/ReplayFile.h"
#include "app/ReplayPlayer.h"
#include "app/SessionRecorder.h"
#include "app/scenes/assembly/Scenes.h"
#include "engine/Engine.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/render/Display.h"
#include "engine/store/SettingsStore.h"
#include "services/save/SaveKeys.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

// What is left of a recording once its engine and folder are gone: the level lines the replay must
// repeat, and the recording as text.
struct Session {
  std::vector<std::string> lines;
  std::string replay;
};

// A windowed session as the game loop runs one: a 1280×720 screen laid out every frame, frame times that
// vary from frame to frame, a save with a level and gold, played by the autoplayer for one level.
Session RecordWindowedStyle() {
  test::TempDir dir;
  EngineOptions options;
  options.dataDir = dir.path();
  options.screenLayer = true;
  options.randomSeed = 11;
  Engine engine(options);
  engine.system<Display>().setSize(1280, 720);
  engine.store().setInt(keys::kShowWin, 1);  // the terms were accepted
  // Saved before the recorder is made, so these values belong to the starting save: the test
  // expects level 2 in the recording although a level has been played since.
  engine.store().setInt(keys::kLevel, 2);
  engine.store().setFloat("_money", 1500.0f);
  RegisterScenes(engine.scenes());
  InstallAdvertisements(engine);
  engine.system<Input>();
  SessionRecorder recorder(engine, true, true);
  engine.scenes().loadNow(kBootScene);
  Session session;
  AutoPlayer player(engine);
  // The callback holds a reference to `session`, which is declared before the player and so
  // outlives it.
  player.onLevel = [&session](const AutoPlayer::LevelResult& r) { session.lines.push_back(r.line()); };
  engine.sendApplicationFocus(true);
  constexpr std::array<float, 5> kFrameTimes = {1.0f / 60.0f, 1.0f / 30.0f, 1.0f / 144.0f, 0.05f, 0.021f};
  // Ends at the first level line, when the player is stuck, or after 40000 frames. The frame times
  // repeat in a cycle of five: frame 7 takes index 2, which is 1/144 s.
  for (std::size_t frame = 0; session.lines.empty() && !player.stuck() && frame < 40000; ++frame) {
    player.beforeFrame();
    engine.step(kFrameTimes[frame % kFrameTimes.size()]);
  }
  // The message is evaluated only when the expectation fails, so stuck() is dereferenced only when
  // it holds a reason.
  EXPECT_FALSE(player.stuck()) << *player.stuck();
  engine.quit();
  session.replay = recorder.file().text();
  return session;
}

// The replay as `ramparto --replay` plays it, with the autoplayer watching along for its lines.
std::vector<std::string> Replay(const ReplayFile& file) {
  test::TempDir dir;
  // The save must be in the folder before the engine is built on it, or the run would start
  // without the recorded level and gold.
  EXPECT_TRUE(ReplayPlayer::RestoreSave(file, dir.path() / "settings.db"));
  EngineOptions options;
  options.dataDir = dir.path();
  options.screenLayer = file.screenLayer;
  options.randomSeed = file.seed;
  Engine engine(options);
  RegisterScenes(engine.scenes());
  InstallAdvertisements(engine);
  ReplayPlayer player(engine, file);
  engine.scenes().loadNow(kBootScene);
  std::vector<std::string> lines;
  AutoPlayer watcher(engine);
  watcher.onLevel = [&lines](const AutoPlayer::LevelResult& r) { lines.push_back(r.line()); };
  engine.sendApplicationFocus(true);
  // Here the replay player steps the engine; the watcher keeps the place it had while recording,
  // ahead of each step.
  while (!player.done()) {
    watcher.beforeFrame();
    player.step();
  }
  // A replay that stopped early or ran extra frames shows here even if its level line agrees.
  EXPECT_EQ(engine.clock().frameCount, file.frameCount());
  return lines;
}

TEST(ReplayTest, AWindowedSessionWithVaryingFrameTimesReplaysToTheSameLevelLine) {
  const Session session = RecordWindowedStyle();
  // Without this, a session that hit the frame cap would compare its empty list with an equally
  // empty replay and pass.
  ASSERT_EQ(session.lines.size(), 1u);
  std::string error;
  const auto file = ReplayFile::parse(session.replay, error);
  ASSERT_TRUE(file) << error;
  EXPECT_EQ(file->screenWidth, 1280);
  EXPECT_TRUE(file->screenLayer);
  EXPECT_EQ(std::get<std::int32_t>(file->save.at(keys::kLevel)), 2) << "the save as it was at the start";
  EXPECT_EQ(Replay(*file), session.lines);
}

// Elsewhere the recorded save's local time of the last save point means another instant; the replay's
// clock starts the recorded time away from it, whatever the instant.
TEST(ReplayTest, TheReplayStartsTheRecordedTimeAwayFromTheSavedLastSession) {
  test::TempDir dir;
  EngineOptions options;
  options.dataDir = dir.path();
  Engine engine(options);
  Device& device = engine.system<Device>();
  const std::string lastSession = "12/25/26 07:03:33";
  const auto last = device.parseLocalDateTime(lastSession);
  ASSERT_TRUE(last);
  ReplayFile file;
  file.startMilliseconds = 1000;  // a clock far off: the save's time wins
  // An hour and a half and a quarter of a second, 5400250 ms. The odd 250 would expose a clock
  // that rounds to whole seconds.
  file.awayMilliseconds = 90 * 60 * 1000 + 250;
  file.save = {{keys::kLastSession, lastSession}};
  // The frame lasts 0.5 s, but the recorded clock goes from 1000 to 6000 ms. The 5 s expected
  // below can therefore only come from the recorded clock, not from the frame time.
  file.addFrame(0.5f, {}, 1000 + 5000);
  ReplayPlayer player(engine, file);
  // Checked before any step: 07:03:33 plus the time away gives 08:33:33.250, so building the
  // player is enough to set the clock.
  EXPECT_EQ(device.now(), *last + std::chrono::milliseconds(*file.awayMilliseconds));
  player.step();
  EXPECT_EQ(device.now(), *last + std::chrono::milliseconds(*file.awayMilliseconds + 5000))
      << "the clock moves as it moved when recording";
}

// The game program itself: its exit code and what it printed on stdout (stderr into `errors`).
std::pair<int, std::string> RunGame(const std::string& arguments, const std::filesystem::path& errors) {
  // The shell does the redirecting, and `2>` empties the file first, so `errors` holds the
  // messages of the latest run only.
  const std::string command = std::string(RP_GAME_BINARY) + " " + arguments + " 2>" + errors.string();
  std::FILE* pipe = ::popen(command.c_str(), "r");
  std::string out;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
  // pclose waits for the program to end and returns a wait status, from which the exit code has to
  // be taken. An abnormal end gives -1, which no test here expects.
  const int status = ::pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// A file that cannot be opened reads as an empty string.
std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ReplayTest, AHeadlessAutoplaySessionReplaysToTheSameLinesWithoutThePlayersData) {
  test::TempDir dir;
  const auto replay = dir.path() / "session.replay";
  const auto errors = dir.path() / "errors.txt";
  const auto recorded = RunGame("--headless --autoplay --levels 1 --seed 3 --data-dir " +
                                    (dir.path() / "data").string() + " --record " + replay.string(),
                                errors);
  ASSERT_EQ(recorded.first, 0) << Read(errors);
  ASSERT_NE(recorded.second.find("level 1: "), std::string::npos) << recorded.second;
  // With the recorded data gone, the replay has only the recording to take its save from.
  std::filesystem::remove_all(dir.path() / "data");
  const auto replayed = RunGame("--replay " + replay.string(), errors);
  EXPECT_EQ(replayed.first, 0) << Read(errors);
  EXPECT_EQ(replayed.second, recorded.second);
  EXPECT_EQ(Read(errors).find("other content"), std::string::npos) << Read(errors);
}

TEST(ReplayTest, ADamagedReplayOrARecordingThatCannotBePlayedAgainIsRefusedWithALine) {
  test::TempDir dir;
  const auto errors = dir.path() / "errors.txt";
  const auto damaged = dir.path() / "damaged.replay";
  std::ofstream(damaged) << "ramparto-replay 1\nseed 3\ncontent 00\nstart-time 5\naway none\n";
  EXPECT_EQ(RunGame("--replay " + damaged.string(), errors), std::make_pair(1, std::string()));
  EXPECT_EQ(Read(errors),
            "ramparto: " + damaged.string() + ": line 5: the file ends here, before \"screen\"\n");

  // An absent replay ends with 1 like a damaged one; the refused combination of options below ends
  // with 2.
  EXPECT_EQ(RunGame("--replay " + (dir.path() / "absent.replay").string(), errors).first, 1);
  EXPECT_NE(Read(errors).find("No such file"), std::string::npos) << Read(errors);

  // The plain headless run starts play past the input layer: nothing a replay could feed.
  EXPECT_EQ(RunGame("--headless --record " + (dir.path() / "plain.replay").string() + " --data-dir " +
                        (dir.path() / "data").string(),
                    errors)
                .first,
            2);
  EXPECT_NE(Read(errors).find("--record: a plain --headless run has no player"), std::string::npos)
      << Read(errors);
  // The refusal has to come before the recording is created, or an empty file would be left
  // behind.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "plain.replay"));
}

}  // namespace
}  // namespace rp

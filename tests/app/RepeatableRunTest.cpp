#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AutoPlayer.h"
#include "app/scenes/assembly/Scenes.h"
#include "engine/Engine.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

constexpr std::uint32_t kSeed = 3;
// How often the field is fingerprinted: a divergence shows within a quarter of a second.
constexpr int kFramesPerDigest = 15;

// A fingerprint of every object on the field: its name and where it stands.
std::uint64_t FieldDigest(Engine& engine) {
  std::uint64_t hash = 1469598103934665603ull;
  const auto mix = [&hash](const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  };
  for (const auto& object : engine.world().objects()) {
    if (object->destroyed() || object->isTemplate() || !object->activeInHierarchy()) continue;
    const Vector3 position = object->transform()->position();
    mix(object->name().data(), object->name().size());
    mix(&position, sizeof position);
  }
  return hash;
}

struct Played {
  std::vector<std::string> levels;
  std::vector<std::uint64_t> digests;
};

// A fresh install played by the autoplayer from the boot scene for `levels` levels.
Played PlayFreshInstall(int levels) {
  test::TestWorld world(kSeed);
  Engine& engine = world.engine();
  RegisterScenes(engine.scenes());
  engine.scenes().loadNow(kBootScene);
  AutoPlayer player(engine);
  Played run;
  player.onLevel = [&run](const AutoPlayer::LevelResult& r) { run.levels.push_back(r.line()); };
  engine.sendApplicationFocus(true);
  while (static_cast<int>(run.levels.size()) < levels && !player.stuck() && engine.clock().time < 200.0) {
    player.beforeFrame();
    engine.step(test::TestWorld::kFrame);
    if (engine.clock().frameCount % kFramesPerDigest == 0) run.digests.push_back(FieldDigest(engine));
  }
  EXPECT_FALSE(player.stuck()) << *player.stuck();
  return run;
}

// Where the two runs first part: the frame, or -1 when they never do.
long FirstDifference(const std::vector<std::uint64_t>& a, const std::vector<std::uint64_t>& b) {
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
    if (a[i] != b[i]) return static_cast<long>((i + 1) * kFramesPerDigest);
  }
  return a.size() == b.size() ? -1 : static_cast<long>(std::min(a.size(), b.size()) * kFramesPerDigest);
}

TEST(RepeatableRunTest, TwoEnginesInOneProcessWithTheSameSeedPlayTheSameLevels) {
  const Played first = PlayFreshInstall(2);
  const Played second = PlayFreshInstall(2);
  ASSERT_EQ(first.levels.size(), 2u);
  EXPECT_EQ(second.levels, first.levels);
  EXPECT_EQ(FirstDifference(first.digests, second.digests), -1) << "the field differs from this frame on";
}

// The game program itself, run headless with the autoplayer from a fresh install in `dataDir`, with
// `padding` characters more in its environment; its stdout lands in `dataDir`/out.txt.
pid_t StartGame(const std::filesystem::path& dataDir, std::size_t padding) {
  std::filesystem::create_directories(dataDir);
  const std::string out = (dataDir / "out.txt").string();
  const std::string dir = dataDir.string();
  const std::string seed = std::to_string(kSeed);
  const char* argv[] = {RP_GAME_BINARY, "--headless", "--autoplay", "--levels",  "2",
                        "--seed",       seed.c_str(), "--data-dir", dir.c_str(), nullptr};
  std::vector<std::string> environment;
  for (char** e = environ; *e != nullptr; ++e) environment.emplace_back(*e);
  environment.push_back("RAMPARTO_TEST_PADDING=" + std::string(padding, 'x'));
  std::vector<char*> envp;
  for (auto& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int failed =
      posix_spawn(&pid, RP_GAME_BINARY, &actions, nullptr, const_cast<char* const*>(argv), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  EXPECT_EQ(failed, 0) << "cannot start " << RP_GAME_BINARY;
  return failed == 0 ? pid : -1;
}

int ExitCode(pid_t pid) {
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The analytics events as reported, without the wall-clock times they carry.
std::vector<std::string> Events(const std::filesystem::path& dataDir) {
  std::vector<std::string> events;
  for (const std::string& line : Lines(dataDir / "analytics.jsonl")) {
    nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
    if (event.is_discarded()) return {"unreadable line: " + line};
    event.erase("time");
    for (const char* clock : {"Open_Date", "Open_Time", "Date", "Time"}) event["params"].erase(clock);
    events.push_back(event.dump());
  }
  return events;
}

TEST(RepeatableRunTest, TheGameWithTheSameSeedPrintsTheSameLinesFromAnyDataFolder) {
  test::TempDir temp;
  // Paths of other lengths and another environment size move every allocation of the second run.
  const auto near = temp.path() / "a";
  const auto far = temp.path() / std::string(90, 'b') / "nested" / std::string(60, 'c');
  const pid_t first = StartGame(near, 0);
  const pid_t second = StartGame(far, 3000);
  ASSERT_EQ(ExitCode(first), 0);
  ASSERT_EQ(ExitCode(second), 0);
  const auto lines = Lines(near / "out.txt");
  ASSERT_EQ(lines.size(), 3u) << "two level lines and the summary";
  EXPECT_EQ(Lines(far / "out.txt"), lines);
  const auto events = Events(near);
  const auto ends = std::count_if(events.begin(), events.end(), [](const std::string& e) {
    return e.find("\"Level_Finish\"") != std::string::npos || e.find("\"Level_Failed\"") != std::string::npos;
  });
  // The autoplayer's spells are reported between them.
  ASSERT_EQ(ends, 2) << "one finish or failure per level";
  EXPECT_GT(events.size(), 2u) << "the videos the autoplayer watched";
  EXPECT_EQ(Events(far), events);
}

}  // namespace
}  // namespace rp

/*
 * Checks the balance mode from end to end: the options it accepts, the arithmetic that turns level
 * attempts into table rows, and the files the finished program writes. The first two parts call
 * CommandLine and BalanceTable directly in this process. The last starts the game binary as child
 * processes and waits for them through ExitCode before it reads the CSV and the chart, because the
 * files may be incomplete while a child still runs.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/balance/BalanceChart.h"
#include "app/balance/BalanceTable.h"
#include "engine/render/ImageFile.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

// argv points into the strings of args, which is a copy so that the program name can be put in
// front and the text is writable. The strings die on return, so the result has to own any text it
// keeps.
CommandLine Parse(std::vector<std::string> args) {
  args.insert(args.begin(), "ramparto");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return CommandLine::Parse(static_cast<int>(argv.size()), argv.data());
}

TEST(BalanceOptionsTest, TheRangePoliciesAndFolderAreRead) {
  const CommandLine c =
      Parse({"balance", "--levels", "3-7", "--policy", "none", "--policy", "spender", "--out", "x"});
  ASSERT_TRUE(c.ok);
  EXPECT_EQ(c.mode, CommandLine::Mode::Balance);
  EXPECT_EQ(c.balance.firstLevel, 3);
  EXPECT_EQ(c.balance.lastLevel, 7);
  EXPECT_EQ(c.balance.policies, (std::vector<std::string>{"none", "spender"}));
  // A single number is a range of one level: "4" gives 4 as both first and last.
  const CommandLine one = Parse({"balance", "--levels", "4", "--out", "x"});
  ASSERT_TRUE(one.ok);
  EXPECT_EQ(one.balance.firstLevel, 4);
  EXPECT_EQ(one.balance.lastLevel, 4);
  EXPECT_EQ(one.balance.policies, std::vector<std::string>{"thrifty"}) << "the default policy";
}

TEST(BalanceOptionsTest, BadRangesUnknownPoliciesAndAMissingFolderAreRefused) {
  // Each pair is the one bad option in an otherwise complete command, so a refusal can be put down
  // to that pair.
  const std::vector<std::vector<std::string>> cases{{"--levels", "7-3"},
                                                    {"--levels", "0-3"},
                                                    {"--levels", "1-"},
                                                    {"--levels", "-4"},
                                                    {"--levels", "1-x"},
                                                    {"--levels", "1-1001"},
                                                    {"--levels", "1--2"},
                                                    {"--policy", "greedy"},
                                                    {"--runs", "0"},
                                                    {"--jobs", "0"},
                                                    {"--settings", "/no/such/document.json"}};
  for (std::vector<std::string> args : cases) {
    // With these three in front, the option under test sits at args[3] and its value at args[4],
    // which the messages below rely on.
    args.insert(args.begin(), {"balance", "--out", "x"});
    const CommandLine c = Parse(args);
    EXPECT_FALSE(c.ok) << args[3] << " " << args[4];
    EXPECT_NE(c.exitCode, 0) << args[3] << " " << args[4];
  }
  EXPECT_FALSE(Parse({"balance", "--levels", "1-2"}).ok) << "no --out";
}

// Won and lost tries both earn 100, so the earnings expected below are 100 times the number of
// tries.
LevelAttempt Try(int level, bool won, double seconds) {
  LevelAttempt a;
  a.level = level;
  a.won = won;
  a.seconds = seconds;
  a.earned = 100;
  a.castle = won ? 10 : 0;
  return a;
}

TEST(BalanceTableTest, RetriesCountAgainstTheFirstTryAndALevelNobodyReachedIsLeftBlank) {
  BalanceTable table;
  table.add("defaults", "thrifty", {Try(1, true, 20), Try(2, false, 30), Try(2, true, 40)});
  table.add("defaults", "thrifty", {Try(1, true, 10), Try(2, true, 50)});
  table.add("defaults", "thrifty", {Try(1, false, 5), Try(1, false, 5)});  // a wall at level 1
  const std::vector<BalanceRow> rows = table.rows(1, 3);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].runs, 3);
  EXPECT_EQ(rows[0].attempts, 4);
  // Two of the three runs won level 1 at the first try, but two of its four tries were won, so the
  // rates differ: 2/3 here and 1/2 below.
  EXPECT_NEAR(rows[0].firstTryWinRate, 2.0 / 3.0, 1e-9);
  EXPECT_DOUBLE_EQ(rows[0].winRate, 0.5);
  // Sorted, the tries last 5, 5, 10 and 20 seconds. The median is the mean of the middle two, (5 +
  // 10) / 2, and the 90th percentile is the longest try, not a value between two tries.
  EXPECT_DOUBLE_EQ(rows[0].medianSeconds, 7.5);
  EXPECT_DOUBLE_EQ(rows[0].p90Seconds, 20);
  EXPECT_DOUBLE_EQ(rows[0].castleLeft, 10) << "over the won tries";
  EXPECT_NEAR(rows[0].earned, 400.0 / 3.0, 1e-9) << "per run, summed over its tries";
  // The third run never got past level 1, so two runs count here. They made three tries between
  // them, which gives 300 / 2 = 150 earned per run.
  EXPECT_EQ(rows[1].runs, 2);
  EXPECT_DOUBLE_EQ(rows[1].firstTryWinRate, 0.5);
  EXPECT_DOUBLE_EQ(rows[1].earned, 150);
  EXPECT_EQ(rows[2].runs, 0);
  const std::string csv = BalanceTable::Csv(rows);
  // Runs and attempts print as 0 while the averages stay empty, so an unreached level cannot pass
  // for one that was always lost. The newlines at both ends pin the match to a whole line.
  EXPECT_NE(csv.find("\n3,thrifty,defaults,0,0,,,,,,,,,\n"), std::string::npos) << csv;
}

// A file that cannot be opened reads as an empty string, so the caller has to check for expected
// content too.
std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Returns without waiting, which lets two children run side by side. A failed start gives -1,
// which ExitCode accepts and hands on as a failure.
pid_t StartBalance(const std::filesystem::path& out) {
  // Kept in a named string because argv holds its pointer until the spawn call.
  const std::string dir = out.string();
  const char* argv[] = {RP_GAME_BINARY, "balance", "--levels", "1-2",       "--runs", "3",
                        "--seed",       "7",       "--out",    dir.c_str(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int failed =
      posix_spawn(&pid, RP_GAME_BINARY, &actions, nullptr, const_cast<char* const*>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  return failed == 0 ? pid : -1;
}

// Blocks until the child ends and reaps it. A child killed by a signal gives -1, so 0 can only
// mean a normal, successful exit.
int ExitCode(pid_t pid) {
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(BalanceCommandTest, TheSameSeedWritesTheSameCsvTwiceAndAChartOfItsSize) {
  test::TempDir dir;
  // Both at once: a run's lines must not depend on what else the machine is doing.
  const pid_t a = StartBalance(dir.path() / "a");
  const pid_t b = StartBalance(dir.path() / "b");
  ASSERT_EQ(ExitCode(a), 0);
  ASSERT_EQ(ExitCode(b), 0);
  const std::string csv = ReadAll(dir.path() / "a" / "balance.csv");
  EXPECT_EQ(csv, ReadAll(dir.path() / "b" / "balance.csv"));
  // Two missing files would compare equal as empty strings. These lines prove there is content,
  // with all three runs counted at both levels.
  EXPECT_NE(csv.find("\n1,thrifty,defaults,3,"), std::string::npos) << csv;
  EXPECT_NE(csv.find("\n2,thrifty,defaults,3,"), std::string::npos) << csv;

  const std::optional<ImageRGBA> chart = ImageFile::ReadPng(dir.path() / "a" / "balance.png");
  ASSERT_TRUE(chart.has_value());
  EXPECT_EQ(chart->width, BalanceChart::kWidth);
  EXPECT_EQ(chart->height, BalanceChart::kHeight);
  int inked = 0;
  const std::vector<std::uint8_t>& rgba = chart->rgba();
  // Steps by whole pixels of four bytes. Blue is not tested, so a strong blue line counts as ink
  // while a white background does not.
  for (std::size_t i = 0; i < rgba.size(); i += 4)
    if (rgba[i] < 128 && rgba[i + 1] < 128) ++inked;
  EXPECT_GT(inked, 5000) << "axes, lines and labels";
}

}  // namespace
}  // namespace rp

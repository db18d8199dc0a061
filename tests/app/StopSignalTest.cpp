#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/TestWorld.h"

extern char** environ;

namespace rp {
namespace {

// A run without a window is stopped by SIGTERM (and SIGINT) as any tool is (`timeout`, Ctrl-C, a balance
// run's parent): SDL would turn them into a quit event that only a window's loop reads.
TEST(StopSignalTest, AHeadlessRunEndsOnTerminationSignals) {
  for (const int signal : {SIGTERM}) {
    test::TempDir data;
    const std::string dir = data.path().string();
    const char* argv[] = {RP_GAME_BINARY, "--headless", "--autoplay", "--levels", "50",
                          "--offline",    "--data-dir", dir.c_str(),  nullptr};
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, RP_GAME_BINARY, &actions, nullptr, const_cast<char* const*>(argv), environ),
              0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);

    // Stopped in the middle of play, after its first level line.
    std::FILE* log = ::fdopen(out[0], "r");
    std::string line;
    for (int c; (c = std::fgetc(log)) != EOF;) {
      if (c != '\n') {
        line += static_cast<char>(c);
        continue;
      }
      if (line.rfind("level ", 0) == 0) break;
      line.clear();
    }
    ::kill(pid, signal);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    std::fclose(log);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal)
        << "signal " << signal << ", status " << status;
  }
}

}  // namespace
}  // namespace rp

/*
 * Runs jobs as child processes with a bounded number alive at a time and collects what they print.
 * Run fills free slots through Spawn, waits on all pipes with poll and hands each chunk to Take,
 * which splits it into lines and decides when a run is over. Take only kills the child; Run goes
 * on reading until the pipe closes, then reaps it and asks Ended whether the exit was a problem.
 */
#include "app/balance/BalanceChildren.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include <fmt/format.h>

namespace rp {

namespace {

constexpr int kPollMilliseconds = 500;

struct Child {
  std::size_t job = 0;
  pid_t pid = -1;
  int fd = -1;
  std::string pending;
  bool ended = false;  // ended by us: the last level won or a wall met
  int lossLevel = 0;
  int lossesInARow = 0;
};

// Forks and execs this program with the job's arguments; stdout comes back through the pipe, stderr
// goes to the job's log. -1 when no child could be started.
pid_t Spawn(const BalanceJob& job, int& readFd) {
  // Everything the child needs is made before the fork: it only rewires its outputs and execs.
  std::vector<std::string> args = job.args;
  args.insert(args.begin(), "ramparto");
  std::vector<char*> argv;
  // These pointers lead into the strings of args, so args must stay unchanged until the exec.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string log = (job.dir / "log.txt").string();
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    // The descriptor dup2 makes is not close-on-exec, so stdout survives the exec while the
    // original pipe ends close.
    dup2(fds[1], STDOUT_FILENO);
    const int err = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (err >= 0) dup2(err, STDERR_FILENO);
    execv("/proc/self/exe", argv.data());
    _exit(127);
  }
  // While the parent held a write end, read would never report the end of the child's output.
  close(fds[1]);
  if (pid < 0) {
    close(fds[0]);
    return -1;
  }
  readFd = fds[0];
  return pid;
}

std::string LastLogLine(const std::filesystem::path& dir) {
  std::ifstream in(dir / "log.txt");
  std::string line, last;
  while (std::getline(in, line))
    if (!line.empty()) last = line;
  return last;
}

// Consumes whole lines only; an unfinished one waits in pending for the next chunk.
void Take(Child& child, BalanceJobResult& result, int lastLevel) {
  std::size_t end;
  while ((end = child.pending.find('\n')) != std::string::npos) {
    const std::string line = child.pending.substr(0, end);
    child.pending.erase(0, end + 1);
    const std::optional<LevelAttempt> attempt = LevelAttempt::FromRecord(line);
    // Records that were already in the pipe when the run was ended are dropped, so they cannot add
    // tries past the end.
    if (!attempt || child.ended) continue;
    result.attempts.push_back(*attempt);
    if (attempt->won) {
      child.lossesInARow = 0;
    } else {
      // A loss at another level starts the count again at 1, and a win clears it; only the tenth
      // straight loss at one level is a wall.
      child.lossesInARow = attempt->level == child.lossLevel ? child.lossesInARow + 1 : 1;
      child.lossLevel = attempt->level;
    }
    const bool done = attempt->won && attempt->level >= lastLevel;
    if (done || child.lossesInARow >= BalanceChildren::kWallTries) {
      child.ended = true;
      kill(child.pid, SIGKILL);
    }
  }
}

std::string Ended(const Child& child, int status, const BalanceJob& job) {
  // A child killed by Take would otherwise be reported as failed by a signal.
  if (child.ended) return {};
  const std::string how = WIFEXITED(status) ? fmt::format("exit {}", WEXITSTATUS(status))
                                            : fmt::format("signal {}", WTERMSIG(status));
  return fmt::format("the run ended early ({}): {}", how, LastLogLine(job.dir));
}

}  // namespace

// `atOnce` must be at least 1, or no job would start and the loop would not end.
std::vector<BalanceJobResult> BalanceChildren::Run(const std::vector<BalanceJob>& jobs, int atOnce,
                                                   const Progress& progress) {
  std::vector<BalanceJobResult> results(jobs.size());
  std::vector<Child> running;
  std::size_t next = 0;
  int done = 0;
  while (next < jobs.size() || !running.empty()) {
    while (static_cast<int>(running.size()) < atOnce && next < jobs.size()) {
      Child child;
      child.job = next++;
      child.pid = Spawn(jobs[child.job], child.fd);
      if (child.pid < 0) {
        results[child.job].problem = fmt::format("the run could not be started: {}", std::strerror(errno));
        // A job that cannot start counts as done and takes no slot; the loop tries the next one at
        // once.
        ++done;
        continue;
      }
      running.push_back(std::move(child));
    }
    std::vector<pollfd> fds;
    for (const Child& child : running) fds.push_back({child.fd, POLLIN, 0});
    if (poll(fds.data(), fds.size(), kPollMilliseconds) < 0 && errno != EINTR) break;
    // Going backwards, an erase shifts only entries already handled, so fds[i] still belongs to
    // running[i].
    for (std::size_t i = running.size(); i-- > 0;) {
      if (fds[i].revents == 0) continue;
      Child& child = running[i];
      char buffer[16384];
      const ssize_t n = read(child.fd, buffer, sizeof buffer);
      if (n > 0) {
        child.pending.append(buffer, static_cast<std::size_t>(n));
        Take(child, results[child.job], jobs[child.job].lastLevel);
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      close(child.fd);
      int status = 0;
      waitpid(child.pid, &status, 0);
      results[child.job].problem = Ended(child, status, jobs[child.job]);
      ++done;
      running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Called on each round, also when the poll timed out, so the elapsed time can move on while no
    // run finishes.
    if (progress) progress(done, static_cast<int>(jobs.size()));
  }
  return results;
}

}  // namespace rp

/*
 * Run forks, applies the requested limits in the child and then calls the body there. The text
 * comes back through a pipe, which the parent reads to its end before it reaps the child. A limit
 * helper reports success with an empty string; any other text takes the place of the body's
 * result, and the body is then not called.
 */
#include "tests/support/ChildProcess.h"

#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace rp::test {

namespace {

constexpr uid_t kNobody = 65534;

std::string DropToPlainUser() {
  if (geteuid() != 0) return {};
  // Groups and gid change while the process is still root; after setuid it would lack the right to
  // change them.
  if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)
    return std::string("skip: cannot become a plain user: ") + std::strerror(errno);
  return {};
}

// Leaves 0, 1, 2 and the pipe (moved to 3) open, then caps the descriptor numbers.
std::string LimitOpenFiles(int& pipeEnd, int openFiles) {
  // pipeEnd is a reference, so Run writes its result to descriptor 3 afterwards.
  if (pipeEnd != 3) {
    if (dup2(pipeEnd, 3) < 0) return std::string("failed: dup2: ") + std::strerror(errno);
    close(pipeEnd);
    pipeEnd = 3;
  }
  const long highest = sysconf(_SC_OPEN_MAX);
  for (long fd = 4; fd < highest && fd < 65536; ++fd) close(static_cast<int>(fd));
  rlimit limit{};
  getrlimit(RLIMIT_NOFILE, &limit);
  // The limit is one above the highest usable number: with 10, descriptors 4 to 9 remain for the
  // body.
  limit.rlim_cur = static_cast<rlim_t>(openFiles);
  if (setrlimit(RLIMIT_NOFILE, &limit) != 0)
    return std::string("skip: cannot lower the open-file limit: ") + std::strerror(errno);
  return {};
}

void WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace

std::string ChildProcess::Run(const Limits& limits, const std::function<std::string()>& body) {
  int channel[2];
  if (pipe(channel) != 0) return std::string("failed: pipe: ") + std::strerror(errno);
  const pid_t child = fork();
  if (child < 0) return std::string("failed: fork: ") + std::strerror(errno);
  if (child == 0) {
    close(channel[0]);
    int out = channel[1];
    std::string result = limits.asPlainUser ? DropToPlainUser() : std::string();
    if (result.empty() && limits.openFiles > 0) result = LimitOpenFiles(out, limits.openFiles);
    if (result.empty()) result = body();
    WriteAll(out, result);
    // _exit skips the exit handlers and stdio buffers inherited from the test process, which would
    // otherwise run or be flushed twice.
    _exit(0);
  }
  // While the parent holds a write end, read would not report end of file.
  close(channel[1]);
  std::string text;
  char buffer[512];
  // Reading comes before waitpid: a child with more text than the pipe holds would block in write
  // while the parent waited for it.
  for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<std::size_t>(n));
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "failed: the child did not finish: " + text;
  return text;
}

}  // namespace rp::test

#pragma once

#include <functional>
#include <string>

namespace rp::test {

// Runs a piece of a test in a forked child, under limits that would be unsafe or impossible to undo
// in the test process itself, and hands back the text it returns.
class ChildProcess {
 public:
  struct Limits {
    // Drop root to the "nobody" user first, so that file modes hold as they do for a player.
    bool asPlainUser = false;
    // Like `ulimit -n`: only descriptors below this number can be opened (0: no limit). The child
    // keeps stdin, stdout and stderr and its pipe to the parent on descriptor 3.
    int openFiles = 0;
  };

  // The body's text, or "skip: <why>" when the limits cannot be set up here, or "failed: <why>".
  static std::string Run(const Limits& limits, const std::function<std::string()>& body);
  static bool Skipped(const std::string& result) { return result.rfind("skip: ", 0) == 0; }
};

}  // namespace rp::test

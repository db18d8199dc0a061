/*
 * The constructor lowers the soft file-size limit and ignores SIGXFSZ; lift, which the destructor
 * also calls, restores both once.
 */
#include "tests/support/FileSizeLimit.h"

#include <csignal>

namespace rp::test {

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
  if (getrlimit(RLIMIT_FSIZE, &saved_) != 0) return;
  savedHandler_ = std::signal(SIGXFSZ, SIG_IGN);
  rlimit lowered = saved_;
  // The hard limit stays as it was, so lift can raise the soft one again without privileges.
  lowered.rlim_cur = bytes;
  active_ = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
  if (!active_) std::signal(SIGXFSZ, savedHandler_);
}

FileSizeLimit::~FileSizeLimit() {
  lift();
}

void FileSizeLimit::lift() {
  if (!active_) return;
  setrlimit(RLIMIT_FSIZE, &saved_);
  std::signal(SIGXFSZ, savedHandler_);
  active_ = false;
}

}  // namespace rp::test

#pragma once

#include <sys/resource.h>

namespace rp::test {

// While it lives, no file of this process can grow past `bytes`: a full disk for whatever writes,
// without a small file system. Writes past the limit fail with EFBIG instead of raising SIGXFSZ.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  bool active() const { return active_; }
  // Lifts the limit before the end of the scope.
  void lift();

 private:
  rlimit saved_{};
  void (*savedHandler_)(int) = nullptr;
  bool active_ = false;
};

}  // namespace rp::test

#pragma once

#include <filesystem>
#include <string>

namespace rp {

// A fingerprint of the content folder, so that a replay can tell it runs on other content than it was
// recorded with: every file's path and bytes, in path order (not a security measure).
class ContentHash {
 public:
  // 16 hex digits; "unreadable" when the folder cannot be walked.
  static std::string Of(const std::filesystem::path& dir);
};

}  // namespace rp

#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace rp {

// A whole file of outside input, refused unread when it is over its cap.
class TextFile {
 public:
  // The bytes, or nothing with why in `error`.
  static std::optional<std::string> Read(const std::filesystem::path& path, std::uintmax_t maxBytes,
                                         std::string& error);
};

}  // namespace rp

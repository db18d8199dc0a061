#pragma once

#include <filesystem>
#include <string>

namespace rp::test {

// Saved games on disk for the store's tests, damaged or not, and what to look at afterwards.
class SaveFile {
 public:
  // A real save of exactly two pages (8192 bytes), folded into its main file: "level" 7, "username"
  // "Ana" and filler keys, 120 keys in all.
  static void WriteTwoPages(const std::filesystem::path& file);
  static constexpr int kKeys = 120;
  static std::string Bytes(const std::filesystem::path& file);
  // How many entries of the folder have names starting with `prefix`.
  static int CountStartingWith(const std::filesystem::path& folder, const std::string& prefix);
};

}  // namespace rp::test

/*
 * Reduces a folder to 16 hex digits: one pass collects the relative path of each regular file, a
 * second feeds the names and contents through a single running hash.
 */
#include "app/ContentHash.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <vector>

#include <fmt/format.h>

namespace rp {

namespace {

// FNV-1a, 64 bits.
class Fnv {
 public:
  void add(const char* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i)
      hash_ = (hash_ ^ static_cast<unsigned char>(data[i])) * 1099511628211ull;
  }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 1469598103934665603ull;
};

}  // namespace

std::string ContentHash::Of(const std::filesystem::path& dir) {
  std::error_code ec;
  std::vector<std::string> files;
  for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_regular_file(ec))
      files.push_back(std::filesystem::relative(it->path(), dir, ec).generic_string());
  }
  if (ec) return "unreadable";
  // Directory iteration has no fixed order, and the hash depends on order.
  std::sort(files.begin(), files.end());
  Fnv hash;
  std::vector<char> buffer(1 << 16);
  for (const std::string& name : files) {
    // The + 1 takes in the terminating zero, which marks the name's end: "a" holding "bc" and "ab"
    // holding "c" then hash differently.
    hash.add(name.c_str(), name.size() + 1);
    std::ifstream in(dir / name, std::ios::binary);
    // A last, partly filled buffer makes read fail, so gcount decides whether bytes remain.
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0)
      hash.add(buffer.data(), static_cast<std::size_t>(in.gcount()));
  }
  return fmt::format("{:016x}", hash.value());
}

}  // namespace rp

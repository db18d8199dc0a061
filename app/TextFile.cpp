/*
 * Reads a whole file into memory as raw bytes, asking for its size first so that one over the cap
 * is never opened.
 */
#include "app/TextFile.h"

#include <fstream>
#include <sstream>

namespace rp {

std::optional<std::string> TextFile::Read(const std::filesystem::path& path, std::uintmax_t maxBytes,
                                          std::string& error) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  // A missing file ends here, with the system's own message as the reason.
  if (ec) {
    error = ec.message();
    return std::nullopt;
  }
  if (size > maxBytes) {
    error = "over " + std::to_string(maxBytes) + " bytes";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  // A file that has a size but could not be opened is caught here.
  if (!in && !in.eof()) {
    error = "cannot be read";
    return std::nullopt;
  }
  return bytes.str();
}

}  // namespace rp

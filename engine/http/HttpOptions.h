#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace rp {

// Limits and extras of one request. The time limits are real time: a network wait is not game time.
struct HttpOptions {
  // The whole request, connecting included.
  double timeoutSeconds = 15.0;
  // Given up when no byte has arrived for this long (0: no such limit).
  double stallSeconds = 8.0;
  // A reply body that grows past this is aborted.
  std::size_t maxBytes = 4 * 1024 * 1024;
  // A decoded picture larger than this many pixels is refused (a tiny file can unpack into gigabytes).
  std::size_t maxPicturePixels = 4096 * 4096;
  // Redirects followed, and only to http and https addresses.
  int maxRedirects = 5;
  // file:// addresses are read only when the caller allows it: an address that a downloaded document
  // named must never reach the disk.
  bool allowFile = false;
  // Extra request header lines, "Name: value".
  std::vector<std::string> headers;
};

}  // namespace rp

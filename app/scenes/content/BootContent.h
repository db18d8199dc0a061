#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace rp {

// The boot screen's content, from assets/boot/boot.json: how many one-second loading steps it counts
// and the tips it shows while it does.
struct BootContent {
  int loadTime = 2;
  std::vector<std::string> tips{"Drag the target marker over the field to aim the catapult."};

  static BootContent Load(const std::filesystem::path& dir);
  // From the document's text (empty: the document is missing).
  static BootContent Parse(const std::string& json);
};

}  // namespace rp

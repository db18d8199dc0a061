#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace rp {

class LiveAddresses;

// The addresses of the live services and the country lookup's key: the command line first, then
// ramparto.conf in the data folder ("name = value" lines, '#' starts a comment), then the maker's
// defaults. An offline run takes no default: only what was given is contacted.
class LiveSettings {
 public:
  static constexpr const char* kFileName = "ramparto.conf";

  // The settings of the file; unknown names and unreadable lines are logged and left out.
  static std::map<std::string, std::string> ReadFile(const std::filesystem::path& file);
  static void Install(LiveAddresses& addresses, const std::map<std::string, std::string>& given,
                      const std::filesystem::path& dataDir, bool offline);
};

}  // namespace rp

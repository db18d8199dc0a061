/*
 * Fills in the service addresses by looking up each setting in the given values, then in the
 * file's, then in a built-in fallback. Install reads the file once through ReadFile, and Chosen
 * settles every setting on its own, so one may come from the command line and the next from the
 * file.
 */
#include "app/LiveSettings.h"

#include <fstream>

#include "engine/log/Debug.h"
#include "services/settings/LiveAddresses.h"

namespace rp {

namespace {

constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;

bool Known(const std::string& name) {
  return name == "settings-url" || name == "remote-config-url" || name == "country-url" ||
         name == "mediation-url" || name == "country-key";
}

// Dropping '\r' lets a file with Windows line ends read the same.
std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Presence decides, not content: a name given with an empty value still hides the file's entry.
std::string Chosen(const std::map<std::string, std::string>& given,
                   const std::map<std::string, std::string>& file, const std::string& name,
                   const char* fallback, bool offline) {
  if (auto it = given.find(name); it != given.end()) return it->second;
  if (auto it = file.find(name); it != file.end()) return it->second;
  return offline ? std::string() : std::string(fallback);
}

}  // namespace

std::map<std::string, std::string> LiveSettings::ReadFile(const std::filesystem::path& file) {
  std::map<std::string, std::string> settings;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return settings;
  // When the size cannot be read, file_size returns the largest value, so that file is turned away
  // here too.
  if (std::filesystem::file_size(file, ec) > kMaxFileBytes) {
    Debug::LogWarning(file.string() + " is too large; the default addresses stay");
    return settings;
  }
  std::ifstream in(file);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    // A '#' cuts the line wherever it stands, even inside a value.
    const std::string content = Trim(line.substr(0, line.find('#')));
    if (content.empty()) continue;
    // Only the first '=' splits: "settings-url = x?a=1" yields the value "x?a=1".
    const auto equals = content.find('=');
    const std::string name = equals == std::string::npos ? content : Trim(content.substr(0, equals));
    if (equals == std::string::npos || !Known(name)) {
      Debug::LogWarning(file.string() + " line " + std::to_string(number) +
                        ": not a known setting; left out");
      continue;
    }
    // A name set twice keeps its last value.
    settings[name] = Trim(content.substr(equals + 1));
  }
  return settings;
}

void LiveSettings::Install(LiveAddresses& addresses, const std::map<std::string, std::string>& given,
                           const std::filesystem::path& dataDir, bool offline) {
  const auto file = ReadFile(dataDir / kFileName);
  addresses.settingsUrl = Chosen(given, file, "settings-url", LiveAddresses::kMakerSettingsUrl, offline);
  addresses.remoteConfigUrl =
      Chosen(given, file, "remote-config-url", LiveAddresses::kMakerRemoteConfigUrl, offline);
  addresses.countryUrl = Chosen(given, file, "country-url", LiveAddresses::kMakerCountryUrl, offline);
  addresses.mediationUrl = Chosen(given, file, "mediation-url", LiveAddresses::kMakerMediationUrl, offline);
  // The maker's key is no part of the program: it comes with the settings or not at all.
  addresses.countryKey = Chosen(given, file, "country-key", "", offline);
}

}  // namespace rp

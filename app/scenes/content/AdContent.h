#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "services/ads/AdSettings.h"
#include "services/ads/JsonDatasClass.h"

namespace rp {

// The ad settings of the build, read from assets/ads/AdSettingsData.json: the networks built in with
// their mediation orders, weights, platform ids and simulated fill, the external mediation file's
// address, the ad gate's count keys, and the ad configuration the networks start with until a remote
// one arrives. A missing or unreadable document leaves the settings empty (no videos).
struct AdContent {
  std::optional<AdSettings> settings;
  JsonDatasClass config;
  std::string vungleRewardCount = "VungleRewardCount";
  std::string ironsourceRewardCount = "IronsourceRewardCount";

  static AdContent Load(const std::filesystem::path& file);
  // From the document's text (empty: the document is missing).
  static AdContent Parse(const std::string& json);
};

}  // namespace rp

#pragma once

#include <string>

#include "engine/core/EngineSystem.h"

namespace rp {

class Engine;

// Where the live services are reached. An engine starts with none (nothing is contacted); the app
// fills them from its settings, with the maker's addresses as defaults.
class LiveAddresses : public EngineSystem {
 public:
  static constexpr const char* kMakerSettingsUrl = "https://settings.halvorn.games/ramparto/settings.json";
  static constexpr const char* kMakerRemoteConfigUrl = "https://config.halvorn.games";
  static constexpr const char* kMakerCountryUrl = "http://pro.ip-api.com";
  static constexpr const char* kMakerMediationUrl = "https://settings.halvorn.games/ramparto/mediation.json";

  explicit LiveAddresses(Engine& /*engine*/) {}

  std::string settingsUrl;
  std::string remoteConfigUrl;
  std::string countryUrl;
  // The country lookup's access key; never written to the log.
  std::string countryKey;
  std::string mediationUrl;
};

}  // namespace rp

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/device/RemoteConfigService.h"
#include "services/ads/JsonDatasClass.h"

namespace rp {

// Reads the ad configuration from the remote-configuration service (signing in anonymously when
// online), sets the networks' cool-down lengths from it and starts the ads.
class NewRemote : public Behaviour {
 public:
  static constexpr const char* Enviournment_Development = "3c1e2f7a-9b0d-4e6f-8a21-5d4c3b2a1f00";
  static constexpr const char* Enviournment_Production = "8f4b6d2e-1a3c-4e5f-9b7d-0c2e4a6b8d10";
  static Ref<NewRemote> Instance;

  struct TimerButton {
    int id = 0;
    int hours = 0;
  };
  struct DailyTimerData {
    // One per network and kind of video, by id 0…9.
    std::vector<TimerButton> allTimerButtons = std::vector<TimerButton>(10);
  };

  bool IsDevelopment = true;
  JsonDatasClass jsnData;
  DailyTimerData dailyTimerData;
  // Set by the scene; without one the ads start on the configuration as it stands.
  std::shared_ptr<RemoteConfigService> service;

  NewRemote();
  void Awake() override;
  void Start() override;
  void ApplyRemoteConfig(RemoteConfigOrigin origin);

  bool adsStarted() const { return _adsStarted; }

 private:
  void afterInitialize(bool ok, const std::string& error);
  void fetchConfiguration();
  void startFailed(const std::string& what);
  void startAds();

  bool _adsStarted = false;
};

}  // namespace rp

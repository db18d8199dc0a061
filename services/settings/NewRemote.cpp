/*
 * Lays the downloaded ad configuration over the built-in one and then starts the ads. Start leads
 * through initialisation and sign-in to a fetch, and the fetch's callback writes into jsnData;
 * offline, the first two steps are skipped. A missing service, a failed step and an unreadable
 * document end in startAds too, with jsnData as it stands. Awake replaces jsnData wholesale, so it
 * has to run before a fetch completes.
 */
#include "services/settings/NewRemote.h"

#include <nlohmann/json.hpp>

#include "engine/device/Device.h"
#include "engine/json/JsonRecord.h"
#include "services/ads/AdsAvailability.h"
#include "services/ads/Advertisements.h"

namespace rp {

Ref<NewRemote> NewRemote::Instance;

NewRemote::NewRemote() {
  for (std::size_t i = 0; i < dailyTimerData.allTimerButtons.size(); ++i)
    dailyTimerData.allTimerButtons[i].id = static_cast<int>(i);
}

void NewRemote::Awake() {
  if (!Instance) Instance = this;
  // The configuration the app was built with is where the remote one starts from.
  if (const Advertisements* ads = Advertisements::Instance()) jsnData = ads->config();
}

void NewRemote::Start() {
  if (!service) {
    Debug::Log("remote config: no service address; the ads start on the built-in configuration");
    startAds();
    return;
  }
  // Offline there is nobody to sign in with, so the fetch is made directly and its callback still
  // leads to startAds.
  if (!Engine::Current().system<Device>().networkReachable()) {
    fetchConfiguration();
    return;
  }
  service->initialize([this](bool ok, const std::string& error) { afterInitialize(ok, error); });
}

void NewRemote::afterInitialize(bool ok, const std::string& error) {
  if (!ok) return startFailed("initialisation: " + error);
  if (service->isSignedIn()) return fetchConfiguration();
  service->signInAnonymously([this](bool signedIn, const std::string& why) {
    if (!signedIn) return startFailed("sign-in: " + why);
    fetchConfiguration();
  });
}

void NewRemote::fetchConfiguration() {
  // The callback is registered and the environment set before fetch(), so a fetch that completes
  // at once is still heard and asks for the right environment.
  service->onFetchCompleted([this](RemoteConfigOrigin origin) { ApplyRemoteConfig(origin); });
  service->setEnvironmentId(IsDevelopment ? Enviournment_Development : Enviournment_Production);
  service->fetch();
}

// A failed start would leave the player without a single video for the run: the ads start anyway.
void NewRemote::startFailed(const std::string& what) {
  Debug::LogWarning("remote config: the start failed (" + what +
                    "); the ads start on the configuration as it stands");
  startAds();
}

void NewRemote::ApplyRemoteConfig(RemoteConfigOrigin origin) {
  switch (origin) {
    case RemoteConfigOrigin::Remote:
      Debug::Log("New settings loaded this session; update values accordingly.");
      Debug::Log(nlohmann::json(service->values()).dump());
      break;
    case RemoteConfigOrigin::Cached:
      Debug::Log("No settings loaded this session; using cached values from a previous session.");
      break;
    case RemoteConfigOrigin::Default:
      Debug::Log("No settings loaded this session and no local cache file exists; using default values.");
      break;
  }
  // The origin only chose the log lines above; all three origins are read the same way.
  JsonReadOptions options;
  options.source = "remote ad configuration";
  if (!JsonRecord::Overwrite(service->getJson("Json", "{}"), jsnData, options)) {
    startFailed("\"Json\" is not a JSON object");
    return;
  }
  // Every timer gets the same length: an AdsTimer of 4 sets hours to 4 on all ten. A failed read
  // returns before this, leaving the hours as they were.
  for (TimerButton& timer : dailyTimerData.allTimerButtons) timer.hours = jsnData.AdsTimer;
  startAds();
}

void NewRemote::startAds() {
  _adsStarted = true;
  if (Advertisements* ads = Advertisements::Instance()) ads->setConfig(jsnData);
  Ads::Current().Initialize();
}

}  // namespace rp

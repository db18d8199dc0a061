/*
 * Builds ad settings with a single simulated network, hands the manager to the engine and
 * initializes it. The configuration is set before Initialize, and the returned reference is to an
 * object the engine owns.
 */
#include "tests/support/TestVideos.h"

#include "engine/Engine.h"

namespace rp::test {

Advertisements& InstallTestVideos(Engine& engine, SupportedAdvertisers network, float videoSeconds) {
  AdSettings s;
  MediationSettings m;
  m.advertiser = network;
  m.rewardedSettings.orderAndroid = 1;
  s.mediationSettings.push_back(m);
  AdvertiserSettings a;
  a.advertiser = network;
  a.useSDK = true;
  a.simulation = {0.0f, 1.0f, videoSeconds};
  s.advertiserSettings.push_back(a);
  // The lambda holds its own copy of the settings, which outlives this function's local.
  auto ads = std::make_unique<Advertisements>([s] { return s; });
  JsonDatasClass config;
  config.is_Admob = config.is_Vungle = config.is_Ironsource = config.is_Unity = config.is_Applovin = true;
  config.AdsOff_Count = 3;
  config.AdsTimer = 2;
  ads->setConfig(config);
  // Taken before the move empties the pointer; the object itself stays where it is.
  Advertisements& ref = *ads;
  engine.system<Ads>().setManager(std::move(ads));
  ref.Initialize();
  return ref;
}

}  // namespace rp::test

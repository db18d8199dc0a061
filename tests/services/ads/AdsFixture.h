/*
 * Puts an Advertisements manager into a test engine with scripted adapters in place of real
 * networks. A test builds settings, passes them to install() and calls Initialize(), which makes
 * the adapters through the factory. The manager owns them, while the networks map keeps plain
 * pointers for switching videos on and off and completing them.
 */
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "services/ads/Advertisements.h"
#include "tests/support/TestWorld.h"

namespace rp::test {

// A network whose loaded video the test switches on and off; a shown video is recorded and completes
// only when the test says so.
class ScriptedAds : public ICustomAds {
 public:
  explicit ScriptedAds(Advertisements& ads) : ads_(ads) {}
  void InitializeAds(int consent, int ccpa, const std::vector<PlatformSettings>&) override {
    ++starts;
    this->consent = consent;
    this->ccpa = ccpa;
  }
  bool IsRewardVideoAvailable() override { return loaded; }
  // The close callback is dropped, so showing a video pays nothing until complete() reports to the
  // manager.
  void ShowRewardVideo(VideoClosed) override { ++shown; }
  void UpdateConsent(int consent, int ccpa) override {
    this->consent = consent;
    this->ccpa = ccpa;
  }
  void Tick(float) override {}
  void complete(AdType type) { ads_.CompleteRewardedVideo(type); }

  bool loaded = true;
  int shown = 0;
  int starts = 0;
  // -1 means no consent has arrived yet, which keeps it apart from a delivered 0.
  int consent = -1;
  int ccpa = -1;

 private:
  Advertisements& ads_;
};

// Settings naming the given networks with their rewarded orders and weights.
struct NetworkEntry {
  SupportedAdvertisers network;
  int order = 0;
  int weight = 0;
};

// Each entry yields two records, its place in the mediation and its advertiser entry with the SDK
// in use. Only the Android order and weight are filled in.
inline AdSettings SettingsFor(const std::vector<NetworkEntry>& entries,
                              SupportedMediation mediation = SupportedMediation::OrderMediation) {
  AdSettings s;
  s.rewardedMediation = mediation;
  for (const NetworkEntry& e : entries) {
    MediationSettings m;
    m.advertiser = e.network;
    m.rewardedSettings.orderAndroid = e.order;
    m.rewardedSettings.weightAndroid = e.weight;
    s.mediationSettings.push_back(m);
    AdvertiserSettings a;
    a.advertiser = e.network;
    a.useSDK = true;
    s.advertiserSettings.push_back(a);
  }
  return s;
}

inline JsonDatasClass AllSwitchesOn(int adsOffCount = 3, int hours = 2) {
  JsonDatasClass c;
  c.is_Applovin = c.is_Admob = c.is_Unity = c.is_Ironsource = c.is_Adcolony = c.is_Vungle = true;
  c.AdsOff_Count = adsOffCount;
  c.AdsTimer = hours;
  return c;
}

// An ads manager installed in a test engine over scripted networks.
class AdsTest : public ::testing::Test {
 protected:
  Advertisements& install(std::optional<AdSettings> settings, JsonDatasClass config = AllSwitchesOn()) {
    auto ads = std::make_unique<Advertisements>(
        [settings] { return settings; },
        [this](Advertisements& manager, const AdvertiserSettings& entry) -> std::unique_ptr<ICustomAds> {
          auto adapter = std::make_unique<ScriptedAds>(manager);
          networks[entry.advertiser] = adapter.get();
          ++made;
          return adapter;
        });
    ads->setConfig(config);
    // Taken before the move empties the pointer; the manager itself stays at the same address
    // under its new owner.
    Advertisements& ref = *ads;
    world.engine().system<Ads>().setManager(std::move(ads));
    return ref;
  }

  TestWorld world;
  std::map<SupportedAdvertisers, ScriptedAds*> networks;
  int made = 0;
};

}  // namespace rp::test

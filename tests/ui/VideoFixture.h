#pragma once

#include "game/battle/RandomChest.h"
#include "game/state/NewAdManager.h"
#include "services/ads/Advertisements.h"
#include "tests/ui/ScreensFixture.h"
#include "ui/VideoCard.h"

namespace rp::test {

// The real game scene with the real ads manager over one simulated network that always has a video
// ready at once; its videos play on the scene's video card.
class VideoTest : public ScreensTest {
 protected:
  static constexpr float kVideoSeconds = 2.0f;

  Advertisements& installVideos(SupportedAdvertisers network = SupportedAdvertisers::Admob) {
    AdSettings s;
    MediationSettings m;
    m.advertiser = network;
    m.rewardedSettings.orderAndroid = 1;
    s.mediationSettings.push_back(m);
    AdvertiserSettings a;
    a.advertiser = network;
    a.useSDK = true;
    a.simulation = {0.0f, 1.0f, kVideoSeconds};
    s.advertiserSettings.push_back(a);
    auto ads = std::make_unique<Advertisements>([s] { return s; });
    JsonDatasClass config;
    config.is_Admob = config.is_Vungle = config.is_Ironsource = config.is_Unity = config.is_Applovin = true;
    config.AdsOff_Count = 3;
    config.AdsTimer = 2;
    ads->setConfig(config);
    Advertisements& ref = *ads;
    world.engine().system<Ads>().setManager(std::move(ads));
    ref.Initialize();
    return ref;
  }
  // From a fresh install with videos: the menu, play pressed, the first level's hint tapped away.
  void startPlay() {
    installVideos();
    loadGame();
    tap("PlayButton");
    tapSky();
  }
  static VideoCard* card() {
    for (VideoCard* c : FindObjectsOfType<VideoCard>()) return c;
    return nullptr;
  }
  bool videoPlaying() {
    VideoCard* c = card();
    return c != nullptr && c->playing();
  }
  // Lets the video on the card play to its end and presses its close button for the reward.
  void watchToTheEnd() {
    ASSERT_TRUE(videoPlaying()) << "no video is playing";
    for (int i = 0; i < 600 && !card()->finished(); ++i) world.frames(1);
    tap("VideoCloseButton");
    world.frames(2);
  }
  int gold() const { return Wallet::StoredMoney(); }
  int gems() const { return PlayerPrefs::GetInt(keys::kGems); }
};

}  // namespace rp::test

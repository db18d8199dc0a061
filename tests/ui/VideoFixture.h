#pragma once

#include "game/battle/RandomChest.h"
#include "game/state/NewAdManager.h"
#include "services/ads/Advertisements.h"
#include "tests/support/TestVideos.h"
#include "tests/ui/ScreensFixture.h"
#include "ui/VideoCard.h"

namespace rp::test {

// The real game scene with the real ads manager over a simulated network that always has a video ready.
class VideoTest : public ScreensTest {
 protected:
  static constexpr float kVideoSeconds = 2.0f;

  Advertisements& installVideos() {
    return InstallTestVideos(world.engine(), SupportedAdvertisers::Admob, kVideoSeconds);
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

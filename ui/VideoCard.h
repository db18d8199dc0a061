#pragma once

#include <functional>
#include <string>

#include "engine/Engine.h"
#include "services/ads/VideoScreen.h"

namespace rp {

class Slider;
class Text;

// The full-screen "video" of the desktop's ad networks: a card with the network's name, a countdown
// and a progress bar, over a game held still. Skipping before the end forfeits the reward; the close
// button that comes at the end grants it. It counts on the engine's unscaled clock, so a headless run
// plays it on its own frame step.
class VideoCard : public Behaviour, public VideoScreen {
 public:
  Ref<GameObject> card;
  Ref<Text> networkText;
  Ref<Text> countdownText;
  Ref<Slider> progress;
  Ref<GameObject> skipButton;
  Ref<GameObject> closeButton;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  bool Play(const std::string& network, float seconds, std::function<void(bool completed)> closed) override;
  bool playing() const override { return static_cast<bool>(closed_); }
  // The video has played to its end and can be closed for the reward.
  bool finished() const { return playing() && elapsed_ >= seconds_; }
  float secondsLeft() const;

  // The skip button before the end; the close button after it.
  void Skip();
  void Close();

 private:
  void showProgress();
  void finish(bool completed);

  std::function<void(bool)> closed_;
  float seconds_ = 0.0f;
  float elapsed_ = 0.0f;
  float timeScaleBefore_ = 1.0f;
};

}  // namespace rp

/*
 * Runs a timed card over a stopped game and tells the caller, through one callback, whether it was
 * watched to the end. The stored callback doubles as the playing state: Play sets it, Update
 * counts only while it is held, and Skip, Close and OnDestroy all end through finish, which clears
 * it.
 */
#include "ui/VideoCard.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "services/ads/Advertisements.h"

namespace rp {

void VideoCard::Awake() {
  if (card) card->SetActive(false);
  if (Advertisements* ads = Advertisements::Instance()) ads->setVideoScreen(this);
}

void VideoCard::OnDestroy() {
  // A card that goes with its scene mid-video has not been watched.
  if (playing()) finish(false);
  Advertisements* ads = Advertisements::Instance();
  if (ads != nullptr && ads->videoScreen() == this) ads->setVideoScreen(nullptr);
}

bool VideoCard::Play(const std::string& network, float seconds, std::function<void(bool)> closed) {
  if (playing() || !closed) return false;
  closed_ = std::move(closed);
  // The floor keeps showProgress from dividing by zero.
  seconds_ = std::max(seconds, 0.1f);
  elapsed_ = 0.0f;
  // The game stands still behind a video, as it does behind a network's own player on a phone.
  timeScaleBefore_ = Time::timeScale();
  Time::setTimeScale(0.0f);
  if (networkText) networkText->text = network;
  if (card) card->SetActive(true);
  showProgress();
  return true;
}

float VideoCard::secondsLeft() const {
  return std::max(0.0f, seconds_ - elapsed_);
}

void VideoCard::Update() {
  if (!playing() || finished()) return;
  elapsed_ = std::min(seconds_, elapsed_ + Time::unscaledDeltaTime());
  showProgress();
}

void VideoCard::showProgress() {
  const bool done = finished();
  if (progress) progress->setValue(elapsed_ / seconds_);
  if (countdownText)
    countdownText->text =
        done ? "Reward earned!"
             : "Reward in " + std::to_string(static_cast<int>(std::ceil(secondsLeft()))) + " s";
  if (skipButton) skipButton->SetActive(!done);
  if (closeButton) closeButton->SetActive(done);
}

void VideoCard::Skip() {
  if (playing()) finish(false);
}

void VideoCard::Close() {
  if (finished()) finish(true);
}

void VideoCard::finish(bool completed) {
  // The callback is taken out and the time scale restored before the call, so the callback may
  // start another video through Play, which would otherwise refuse or save a scale of zero.
  std::function<void(bool)> closed = std::move(closed_);
  closed_ = nullptr;
  if (card) card->SetActive(false);
  Time::setTimeScale(timeScaleBefore_);
  closed(completed);
}

}  // namespace rp

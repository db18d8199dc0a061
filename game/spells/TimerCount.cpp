#include "game/spells/TimerCount.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/spells/AdsButton.h"
#include "services/save/SaveKeys.h"

namespace rp {

Ref<TimerCount> TimerCount::Instance;

void TimerCount::Awake() {
  RegisterInstance(Instance, this);
}

void TimerCount::Start() {
  setHeight(kRestHeight);
  if (face) face->SetActive(false);
  // One panel counts the levels down; a second one would take two levels off each start.
  if (id != kGoldX3) return;
  const int left = AdsButton::SavedLevelsLeft();
  if (left < 2) {
    noCoin3xLeft();
    return;
  }
  PlayerPrefs::SetInt(keys::kCoin3xLevelLeft, left - 1);
  playanimate();
  useCoin3x();
}

void TimerCount::Update() {
  if (id == kTimeX2 && face && face->activeSelf()) showTimeLeft();
}

void TimerCount::showTimeLeft() {
  const AdsButton* boosts = AdsButton::Instance;
  const float left = boosts != nullptr ? boosts->timeBonusLeft() : 0.0f;
  if (left <= 0.0f) {
    // The speed is back to normal already; the badge only goes.
    if (!_slide.isActive()) slideTo(kRestHeight, true);
    return;
  }
  // The badge counts the seconds the player waits: game seconds at double speed.
  if (timeText) timeText->text = FormatCountdown(left / AdsButton::kBonusSpeed);
}

void TimerCount::playanimate() {
  if (face) face->SetActive(true);
  slideTo(kShownHeight, false);
}

void TimerCount::useCoin3x() {
  if (timeText) timeText->text = "level left : " + std::to_string(AdsButton::SavedLevelsLeft());
  if (AdButton) AdButton->interactable = false;
  if (Adicon) Adicon->color = Color{0.8f, 0.8f, 0.8f, 1.0f};
}

void TimerCount::noCoin3xLeft() {
  if (AdButton) AdButton->interactable = true;
  if (Adicon) Adicon->color = Color{1.0f, 1.0f, 1.0f, 1.0f};
  stopanimate();
}

void TimerCount::stopanimate() {
  Time::setTimeScale(1.0f);
  slideTo(kRestHeight, true);
}

void TimerCount::slideTo(float height, bool hideAfter) {
  _slide.cancel();
  const UiRect* rect = GetComponent<UiRect>();
  const float x = rect != nullptr ? rect->anchoredPosition.x : transform()->localPosition().x;
  // On unscaled time: a badge that comes or goes while a window holds the game still still moves.
  _slide = Tween::LocalMove(transform(), Vector3(x, height, 0.0f), kSlideSeconds, Ease::CubicOut)
               .useUnscaledTime();
  if (!hideAfter) return;
  Ref<GameObject> shown = face;
  _slide.onComplete([shown] {
    if (shown) shown->SetActive(false);
  });
}

void TimerCount::setHeight(float height) {
  if (auto* rect = GetComponent<UiRect>()) {
    rect->anchoredPosition.y = height;
    return;
  }
  Vector3 p = transform()->localPosition();
  p.y = height;
  transform()->setLocalPosition(p);
}

std::string TimerCount::FormatCountdown(float seconds) {
  const int whole = static_cast<int>(std::ceil(std::max(0.0f, seconds)));
  return fmt::format("{}:{:02}", whole / 60, whole % 60);
}

}  // namespace rp

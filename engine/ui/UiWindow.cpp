/*
 * Plays a window's opening and closing as one progress value, 0 closed to 1 open. Triggers choose
 * the direction, Update moves the value by unscaled time and switches the object off when closing
 * reaches 0, and the visual getters turn the value into alpha and scale. Enabling and disabling
 * both reset to open and idle, so an opening has to set its own start after activation.
 */
#include "engine/ui/UiWindow.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Debug.h"
#include "engine/ui/UiRect.h"

namespace rp {

namespace {

float EaseOutCubic(float t) {
  const float u = 1.0f - t;
  return 1.0f - u * u * u;
}

// Overshoots a little before settling: the pop of a window opening.
float EaseOutBack(float t) {
  constexpr float c1 = 1.70158f;
  constexpr float c3 = c1 + 1.0f;
  const float u = t - 1.0f;
  // Runs from 0 at t = 0 to 1 at t = 1 but passes 1 on the way: t = 0.5 gives about 1.088.
  return 1.0f + c3 * u * u * u + c1 * u * u;
}

}  // namespace

void UiWindow::SetTrigger(std::string_view trigger) {
  if (gameObject() == nullptr) return;
  if (trigger == "show") {
    // Activating runs OnEnable, which settles the window open; the animation starts from closed.
    gameObject()->SetActive(true);
    if (!gameObject()->activeInHierarchy()) return;  // under an inactive parent: nothing to show yet
    // A show that interrupts a closing goes on from the progress reached; a window already open
    // replays from 0.
    if (state_ != State::Closing) progress_ = 0.0f;
    state_ = State::Opening;
  } else if (trigger == "hide") {
    if (!gameObject()->activeInHierarchy()) return;
    // Progress is kept, so a hide halfway through the opening takes half of hideSeconds.
    state_ = State::Closing;
  } else {
    Debug::LogWarning("UiWindow '" + gameObject()->name() + "': unknown trigger '" + std::string(trigger) +
                      "' (windows know \"show\" and \"hide\")");
  }
}

bool UiWindow::isShown() const {
  return gameObject() != nullptr && gameObject()->activeInHierarchy() && state_ != State::Closing;
}

float UiWindow::visualAlpha() const {
  return state_ == State::Opening ? EaseOutCubic(progress_) : progress_;
}

float UiWindow::visualScale() const {
  const float t = state_ == State::Opening ? EaseOutBack(progress_) : EaseOutCubic(progress_);
  // With hiddenScale 0.8 an opening at progress 0.5 gives 0.8 + 0.2 * 1.088, about 1.018.
  return hiddenScale + (1.0f - hiddenScale) * t;
}

UiRect* UiWindow::scaleTargetRect() const {
  return scaleTarget ? scaleTarget.get() : GetComponent<UiRect>();
}

void UiWindow::OnEnable() {
  state_ = State::Idle;
  progress_ = 1.0f;
}

void UiWindow::OnDisable() {
  state_ = State::Idle;
  progress_ = 1.0f;
}

void UiWindow::Update() {
  const float dt = Time::unscaledDeltaTime();
  if (state_ == State::Opening) {
    // A duration of zero or less finishes the animation in one step and avoids the division.
    progress_ += showSeconds > 0 ? dt / showSeconds : 1.0f;
    if (progress_ >= 1.0f) {
      progress_ = 1.0f;
      state_ = State::Idle;
    }
  } else if (state_ == State::Closing) {
    progress_ -= hideSeconds > 0 ? dt / hideSeconds : 1.0f;
    if (progress_ <= 0.0f) {
      progress_ = 0.0f;
      gameObject()->SetActive(false);  // OnDisable settles the state for the next opening
    }
  }
}

}  // namespace rp

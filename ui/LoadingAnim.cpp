/*
 * Start launches the Loading coroutine, which counts the steps down and raises loadVal, while
 * FixedUpdate separately eases the slider towards loadVal. finish() marks the screen done, saves
 * and reports the number of opens, and asks for the game scene last.
 */
#include "ui/LoadingAnim.h"

#include <algorithm>

#include "engine/ui/Slider.h"
#include "services/analytics/AppMetEvents.h"
#include "services/save/SaveKeys.h"
#include "services/save/SavedInt.h"
#include "services/settings/GetIds.h"

namespace rp {

Ref<LoadingAnim> LoadingAnim::instance;

void LoadingAnim::Awake() {
  if (!instance) instance = this;
}

void LoadingAnim::Start() {
  StartCoroutine(Loading(loadTime));
}

bool LoadingAnim::CanCount() {
  const GetIds& ids = GetIds::Current();
  return ids.NetworkAvailabilty && !ids.isPopup && !ids.downloading();
}

// One step a second; without network or under a popup the step repeats without counting down.
Routine LoadingAnim::Loading(int n) {
  // The first step is taken at once and the last one finishes without a further wait: with
  // loadTime 2 and nothing blocking, the screen ends after about one second.
  for (;;) {
    if (n >= 1 && CanCount()) {
      --n;
      loadVal += 1.0f / static_cast<float>(std::max(1, loadTime)) + 0.8f;
      if (n <= 0) {
        finish();
        co_return;
      }
    } else if (n < 1 && CanCount()) {
      finish();
      co_return;
    }
    co_await WaitForSeconds(1.0f);
    if (n < 1) co_return;
  }
}

void LoadingAnim::finish() {
  _finished = true;
  // The count includes this open, and the same number is saved and reported.
  const int opens = SavedInt::Get(keys::kVipGameOpen, SavedInt::kCount) + 1;
  PlayerPrefs::SetInt(keys::kVipGameOpen, opens);
  if (AppMetEvents* events = AppMetEvents::Instance) events->SessionCount(opens);
  SceneManager::LoadScene(gameScene);
}

void LoadingAnim::FixedUpdate() {
  if (!loadingSlider) return;
  const float value = loadingSlider->value();
  // Moves by a share of the remaining gap, 0.0012 of it for a delta of 0.02 s; the clamp prevents
  // overshoot.
  loadingSlider->setValue(value + (loadVal - value) * std::clamp(Time::deltaTime() * 0.06f, 0.0f, 1.0f));
}

}  // namespace rp

#include "game/state/DoNotDestroy.h"

#include "engine/device/Device.h"
#include "game/state/SaveKeys.h"

namespace rp {

Ref<DoNotDestroy> DoNotDestroy::Instance;

void DoNotDestroy::Awake() {
  if (exitUI) exitUI->SetActive(false);
  if (Instance && Instance.get() != this) {
    // The run's object came with an earlier scene load; it keeps its flags.
    Destroy(gameObject());
    return;
  }
  Instance = this;
  DontDestroyOnLoad(gameObject());
}

void DoNotDestroy::clickSound() {
  // Sound counts as on unless the player switched it off.
  if (PlayerPrefs::GetInt(keys::kSound, 1) == 0) return;
}

void DoNotDestroy::exitGame() {
  clickSound();
  Engine::Current().system<Device>().quitApp();
}

void DoNotDestroy::closeExit() {
  clickSound();
  if (exitUI) exitUI->SetActive(false);
  Time::setTimeScale(1.0f);
}

void DoNotDestroy::openExit() {
  Time::setTimeScale(0.0f);
  if (exitUI) exitUI->SetActive(true);
}

}  // namespace rp

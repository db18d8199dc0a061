#include "game/state/DoNotDestroy.h"

#include "engine/audio/AudioSource.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/ui/UiWindow.h"
#include "services/save/SaveKeys.h"

namespace rp {

Ref<DoNotDestroy> DoNotDestroy::Instance;

void DoNotDestroy::Awake() {
  _audio = GetComponent<AudioSource>();
  if (exitUI) exitUI->gameObject()->SetActive(false);
  if (Instance && Instance.get() != this) {
    // The run's object came with an earlier scene load; it keeps its flags.
    Destroy(gameObject());
    return;
  }
  Instance = this;
  DontDestroyOnLoad(gameObject());
}

void DoNotDestroy::Update() {
  if (Instance.get() == this && Input::GetBackKeyUp()) openExit();
}

void DoNotDestroy::clickSound() {
  // For the exit window sound counts as on unless the player switched it off.
  if (PlayerPrefs::GetInt(keys::kSound, 1) == 0) return;
  if (_audio) _audio->Play();
}

void DoNotDestroy::exitGame() {
  clickSound();
  Engine::Current().system<Device>().quitApp();
}

void DoNotDestroy::closeExit() {
  clickSound();
  if (exitUI) exitUI->SetTrigger("hide");
  Time::setTimeScale(1.0f);
}

void DoNotDestroy::openExit() {
  Time::setTimeScale(0.0f);
  if (!exitUI) return;
  exitUI->gameObject()->SetActive(true);
  exitUI->SetTrigger("show");
}

}  // namespace rp

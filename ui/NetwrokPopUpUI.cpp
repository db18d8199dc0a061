/*
 * Moves game time, the shared isPopup flag and the no-network window together. OpenWindow stops
 * time, raises the flag and shows the window; CloseWindow undoes all three, except that it leaves
 * time stopped for a level that was already paused.
 */
#include "ui/NetwrokPopUpUI.h"

#include "engine/audio/AudioSource.h"
#include "engine/ui/UiWindow.h"
#include "game/state/GameFlags.h"
#include "services/analytics/AppMetEvents.h"
#include "services/settings/GetIds.h"
#include "ui/MenuUI.h"

namespace rp {

void NetwrokPopUpUI::Start() {
  // The first instance keeps the slot; a later one leaves it alone.
  if (!Instance) Instance = this;
}

void NetwrokPopUpUI::OpenWindow() {
  Time::setTimeScale(0.0f);
  if (AppMetEvents* events = AppMetEvents::Instance) events->PopUpShowEvent("Network_Error");
  if (GetIds* ids = GetIds::Instance) ids->isPopup = true;
  if (!NetworkWindowsUI) return;
  NetworkWindowsUI->gameObject()->SetActive(true);
  NetworkWindowsUI->SetTrigger("show");
}

void NetwrokPopUpUI::CloseWindow() {
  // Read before the load below, so both scene tests use the same answer.
  const int scene = SceneManager::GetActiveSceneIndex();
  // A paused level stays paused under the window.
  if (!(scene == gameScene && GameFlags::_isPause)) Time::setTimeScale(1.0f);
  if (!MenuUI::IsSoundOff() && _audio) _audio->Play();
  if (GetIds* ids = GetIds::Instance) ids->isPopup = false;
  if (scene == bootScene) SceneManager::LoadScene(bootScene);
  if (NetworkWindowsUI) NetworkWindowsUI->SetTrigger("hide");
}

}  // namespace rp

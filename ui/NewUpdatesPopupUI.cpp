/*
 * Makes the update offer and handles its two buttons. Both checks pass through offerOnce, attach
 * listeners and then open the window, which stops game time and raises isPopup. Only the optional
 * offer reaches hidePopup, which undoes all of that.
 */
#include "ui/NewUpdatesPopupUI.h"

#include "engine/audio/AudioSource.h"
#include "engine/device/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiWindow.h"
#include "services/settings/GetIds.h"
#include "ui/MenuUI.h"

namespace rp {

bool NewUpdatesPopupUI::isAlreadyCheckedForUpdates = false;
const ClassWideFields kUpdatePopupFields(NewUpdatesPopupUI::isAlreadyCheckedForUpdates);

void NewUpdatesPopupUI::Awake() {
  if (!Instance) Instance = this;
}

// Only the not-now button's visibility: the window itself opens when the offer is made, so that an offer
// already made this run never leaves a window without actions.
void NewUpdatesPopupUI::ShowWindow(bool notNowVisible) {
  if (uiNotNowButton) uiNotNowButton->gameObject()->SetActive(notNowVisible);
}

// Claims the run's single offer. The flag is set only when both buttons exist, so a call that
// finds one missing returns false and leaves the offer for a later call.
bool NewUpdatesPopupUI::offerOnce() {
  if (isAlreadyCheckedForUpdates || !uiNotNowButton || !uiUpdateButton) return false;
  isAlreadyCheckedForUpdates = true;
  return true;
}

void NewUpdatesPopupUI::CheckForUpdates() {
  if (!offerOnce()) return;
  uiNotNowButton->onClick.AddListener([this] {
    click();
    hidePopup();
  });
  uiUpdateButton->onClick.AddListener([this] {
    click();
    openStore();
    SceneManager::LoadScene(bootScene);
    hidePopup();
  });
  openWindow();
}

void NewUpdatesPopupUI::CheckForCompulsoryUpdates() {
  if (!offerOnce()) return;
  // Neither listener calls hidePopup, so the window, the stopped time and the listeners outlast a
  // press and the store can be opened again. Whether not-now is visible is left to ShowWindow.
  uiNotNowButton->onClick.AddListener([this] { click(); });
  uiUpdateButton->onClick.AddListener([this] {
    click();
    openStore();
  });
  openWindow();
}

void NewUpdatesPopupUI::openWindow() {
  if (GetIds* ids = GetIds::Instance) ids->isPopup = true;
  if (UpdateWindowsUI) {
    UpdateWindowsUI->gameObject()->SetActive(true);
    UpdateWindowsUI->SetTrigger("show");
  }
  Time::setTimeScale(0.0f);
}

void NewUpdatesPopupUI::hidePopup() {
  if (GetIds* ids = GetIds::Instance) ids->isPopup = false;
  if (UpdateWindowsUI) UpdateWindowsUI->SetTrigger("hide");
  Time::setTimeScale(1.0f);
  // These listeners belong to this one offer, so they go when it closes.
  if (uiNotNowButton) uiNotNowButton->onClick.RemoveAllListeners();
  if (uiUpdateButton) uiUpdateButton->onClick.RemoveAllListeners();
}

void NewUpdatesPopupUI::click() {
  if (!MenuUI::IsSoundOff() && _audio) _audio->Play();
}

void NewUpdatesPopupUI::openStore() {
  Engine::Current().system<Device>().openUrl(AppUrl);
}

}  // namespace rp

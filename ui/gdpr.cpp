/*
 * Ties the consent window to one saved key: Start reads it, Accept writes it, and the link
 * handlers leave it alone.
 */
#include "ui/gdpr.h"

#include "engine/device/Device.h"
#include "services/analytics/AppMetEvents.h"
#include "services/save/SaveKeys.h"
#include "services/settings/GetIds.h"
#include "ui/WindowsUI.h"

namespace rp {

void gdpr::Start() {
  // Only the key's presence counts, so even a stored 0 keeps the window from being opened.
  if (!PlayerPrefs::HasKey(keys::kShowWin) && gdprWindow) gdprWindow->SetActive(true);
  showWin = PlayerPrefs::GetInt(keys::kShowWin);
}

void gdpr::Terms() {
  Engine::Current().system<Device>().openUrl(GetIds::Current().Term_Cond_URL);
}

void gdpr::Policy() {
  Engine::Current().system<Device>().openUrl(GetIds::Current().Privacy_URL);
}

void gdpr::Accept() {
  if (AppMetEvents* events = AppMetEvents::Instance) events->FirstTimeUser();
  WindowsUI::PlayClick();
  // Creates the key that Start checks on later loads.
  PlayerPrefs::SetInt(keys::kShowWin, 1);
  showWin = 1;
  if (gdprWindow) gdprWindow->SetActive(false);
}

}  // namespace rp

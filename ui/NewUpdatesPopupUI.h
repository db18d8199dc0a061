#pragma once

#include <string>

#include "engine/Engine.h"
#include "services/settings/UpdatePopupBase.h"

namespace rp {

class AudioSource;
class Button;
class UiWindow;

// The update popup: an optional update (with not-now) or a compulsory one (the window stays). Offered
// at most once a run.
class NewUpdatesPopupUI : public UpdatePopupBase {
 public:
  static bool isAlreadyCheckedForUpdates;

  Ref<UiWindow> UpdateWindowsUI;
  Ref<Button> uiNotNowButton;
  Ref<Button> uiUpdateButton;
  Ref<AudioSource> _audio;
  std::string AppUrl = "https://play.google.com/store/apps/details?id=com.Halvorn.Ramparto";
  int bootScene = 0;

  void Awake() override;
  void ShowWindow(bool notNowVisible) override;
  void CheckForUpdates() override;
  void CheckForCompulsoryUpdates() override;

 private:
  bool offerOnce();
  void openWindow();
  void hidePopup();
  void click();
  void openStore();
};

}  // namespace rp

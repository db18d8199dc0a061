/*
 * Plays the shared click sound, shows and hides the notice window, and offers a rewarded video for
 * gems. Awake publishes the object under two instance pointers, and the static PlayClick reaches
 * it through its own. The HUD, analytics and window are each optional and skipped when absent.
 */
#include "ui/WindowsUI.h"

#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiWindow.h"
#include "services/ads/AdsAvailability.h"
#include "services/analytics/AppMetEvents.h"
#include "services/settings/GetIds.h"
#include "ui/GameUI.h"
#include "ui/MenuUI.h"

namespace rp {

Ref<WindowsUI> WindowsUI::Instance;

void WindowsUI::Awake() {
  RegisterInstance(Instance, this);
  RegisterInstance(SharedClick::Instance, static_cast<SharedClick*>(this));
  _clickAudios = GetComponent<AudioSource>();
}

void WindowsUI::Start() {
  if (noticeWindow) noticeWindow->gameObject()->SetActive(false);
}

void WindowsUI::playClickSound() {
  // Counts the request even when there is no source or clip to play.
  ++_clicksPlayed;
  if (_clickAudios && _clickAudios->clip) _clickAudios->PlayOneShot(_clickAudios->clip);
}

void WindowsUI::PlayClick() {
  // The sound setting is checked only here; playClickSound does not look at it.
  if (MenuUI::IsSoundOff()) return;
  if (WindowsUI* windows = Instance) windows->playClickSound();
}

void WindowsUI::OpenNoticeWindow() {
  if (descriptionTxt) descriptionTxt->text = GetIds::Current().noticeVipDescription;
  // The message is a full-screen read: losing focus meanwhile must not pause the level.
  if (GameUI* hud = GameUI::Instance) hud->_isShop = true;
  if (AppMetEvents* events = AppMetEvents::Instance) events->ButtonEvent("Notice_Button");
  PlayClick();
  if (noticeWindow) {
    noticeWindow->gameObject()->SetActive(true);
    noticeWindow->SetTrigger("show");
  }
}

void WindowsUI::CloseNoticeWindow() {
  if (GameUI* hud = GameUI::Instance) hud->_isShop = false;
  // Only the trigger is sent; the window object is not deactivated here.
  if (noticeWindow) noticeWindow->SetTrigger("hide");
}

// With a video ready, the gems flag is raised before the show call, so it is already set when the
// video starts. Otherwise the miss is reported, the no-ads window opens if there is a HUD, and the
// ads are initialised again.
void WindowsUI::addGemsAds() {
  AdsAvailability& ads = Ads::Current();
  const bool connection = GetIds::Current().NetworkAvailabilty;
  const std::string& placement = RewardIdentifier(RewardFlag::give_Gems);
  AppMetEvents* events = AppMetEvents::Instance;
  GameUI* hud = GameUI::Instance;
  if (ads.IsRewardVideoAvailable()) {
    if (hud != nullptr) hud->_isShop = true;
    if (events != nullptr) events->VideoAdsStartded("rewarded", placement, connection);
    ads.RaiseFlag(RewardFlag::give_Gems);
    ads.ShowRewardedVideo();
    return;
  }
  if (hud != nullptr) hud->_isShop = false;
  if (events != nullptr) events->AdNotAvailableEvent("rewarded", "not_load", placement, connection);
  if (hud != nullptr) hud->OpenNoAdsWindow();
  ads.Initialize();
}

}  // namespace rp

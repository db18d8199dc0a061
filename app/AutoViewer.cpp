/*
 * Collects rewards by tapping buttons and objects through the input layer. beforeFrame() tries its
 * four tasks in a fixed order and stops at the first that claims the frame, so at most one of them
 * taps per frame. A playing video comes first and holds back the others until it is closed. Chests
 * and pickups on the field share the set of tried instance ids, which limits each object to one
 * attempt.
 */
#include "app/AutoViewer.h"

#include "app/AutoPlayer.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiWindow.h"
#include "game/battle/PowerUp.h"
#include "game/battle/QuestManager.h"
#include "game/battle/RandomChest.h"
#include "services/ads/Advertisements.h"
#include "ui/GameUI.h"
#include "ui/MenuUI.h"
#include "ui/VideoCard.h"

namespace rp {

namespace {

// A window that is still animating is refused, because its buttons may not be at their final place
// yet.
bool Settled(const Ref<UiWindow>& window) {
  return window && window->isShown() && !window->isAnimating();
}

VideoCard* PlayingCard() {
  for (VideoCard* card : FindObjectsOfType<VideoCard>())
    if (card->playing()) return card;
  return nullptr;
}

}  // namespace

bool AutoViewer::beforeFrame() {
  return watchVideo() || takeOffer() || openChest() || tapPickup();
}

// Returns false without injecting anything when the button is not found, which lets callers chain
// alternatives with ||.
bool AutoViewer::tapButton(const std::string& name) {
  Button* button = AutoPlayer::FindButton(name);
  if (button == nullptr) return false;
  const Vector2 at = button->rect()->screenCenter();
  Input& input = engine_.system<Input>();
  input.injectPointer(TouchPhase::Began, at.x, at.y);
  input.injectPointer(TouchPhase::Ended, at.x, at.y);
  return true;
}

bool AutoViewer::tapWorld(const Vector3& point) {
  const Camera* camera = Camera::main();
  if (camera == nullptr) return false;
  const Vector3 screen = camera->WorldToScreenPoint(point);
  const Display& display = engine_.system<Display>();
  // A depth of zero or less means the point is not in front of the camera, so its x and y cannot
  // be used for a tap.
  if (screen.z <= 0.0f || screen.x < 0.0f || screen.y < 0.0f ||
      screen.x > static_cast<float>(display.width()) || screen.y > static_cast<float>(display.height()))
    return false;
  Input& input = engine_.system<Input>();
  input.injectPointer(TouchPhase::Began, screen.x, screen.y);
  input.injectPointer(TouchPhase::Ended, screen.x, screen.y);
  return true;
}

// A video on the screen is watched to its end, then closed for the reward.
bool AutoViewer::watchVideo() {
  VideoCard* card = PlayingCard();
  if (card == nullptr) return false;
  // An unfinished video still claims the frame, so nothing else is tapped meanwhile; the count
  // rises only once the close button was found and tapped.
  if (card->finished() && tapButton("VideoCloseButton")) ++videosWatched_;
  return true;
}

// The offers a player takes when a video is there: the doubled win and the offline earnings.
bool AutoViewer::takeOffer() {
  AdsAvailability& ads = Ads::Current();
  if (!ads.IsRewardVideoAvailable()) return false;
  const GameUI* hud = GameUI::Instance;
  const MenuUI* menu = MenuUI::Instance;
  // If the offline button is not found, control falls through to the winner's window.
  if (menu != nullptr && Settled(menu->offlineEarnWindow) && tapButton("OfflineCollectButton")) return true;
  // Once the coins_2x flag is raised the double button is left alone.
  if (hud != nullptr && QuestManager::isWinner && Settled(hud->WinnerWindow) &&
      !ads.IsFlagRaised(RewardFlag::coins_2x))
    return tapButton("DoubleButton");
  return false;
}

// A chest on the field is opened, and its gold or gems taken for a video (or its window closed when
// there is none to watch).
bool AutoViewer::openChest() {
  const RandomChest* chests = RandomChest::Instance;
  if (chests == nullptr) return false;
  if (Settled(chests->ChestWindowUI)) {
    if (!Ads::Current().IsRewardVideoAvailable())
      return tapButton(chests->ChestWindowUI->gameObject()->name() + "CloseButton");
    // Gold is preferred; gems are tried only when the gold button cannot be found.
    return tapButton("ChestGoldButton") || tapButton("ChestGemsButton");
  }
  if (!MenuUI::IsGame || !chests->chestBox) return false;
  const GameObject* chest = chests->chestBox;
  // The id is stored before the tap, so a chest outside the display at this moment has used up its
  // attempt too.
  if (!tried_.insert(chest->instanceId()).second) return false;
  return tapWorld(chest->transform()->position() + Vector3(0.0f, 1.0f, 0.0f));
}

bool AutoViewer::tapPickup() {
  if (!MenuUI::IsGame) return false;
  for (PowerUp* pickup : FindObjectsOfType<PowerUp>()) {
    // insert() reports false for an id already in the set. A new pickup that is off the screen is
    // marked as well, and the loop goes on to the next one.
    if (!tried_.insert(pickup->instanceId()).second) continue;
    if (tapWorld(pickup->transform()->position() + Vector3(0.0f, 0.9f, 0.0f))) {
      ++pickupsTapped_;
      return true;
    }
  }
  return false;
}

}  // namespace rp

/*
 * Places reward chests through a chain of timed coroutines and runs the window that a tapped chest
 * opens. Each placement asks NewAdManager for new rewards, and the window reads the amounts from
 * there again when it opens. A choice of gold or gems closes the window, then either raises a
 * reward flag and starts the rewarded video, or freezes the game again under the no-ads window.
 */
#include "game/battle/RandomChest.h"

#include "engine/ui/Text.h"
#include "engine/ui/UiWindow.h"
#include "game/battle/LevelHud.h"
#include "game/state/GameFlags.h"
#include "game/state/NewAdManager.h"
#include "services/ads/AdsAvailability.h"

namespace rp {

Ref<RandomChest> RandomChest::Instance;

void RandomChest::Awake() {
  RegisterInstance(Instance, this);
  for (const Ref<UiWindow>& window : OpenWindowsUI)
    if (window) window->gameObject()->SetActive(false);
}

void RandomChest::StartChestTimer() {
  StartCoroutine(chestRoutine(_timer));
}

// Each run places one chest and starts its successor, so a single StartChestTimer call keeps
// chests coming. A second call would add another chain beside the first.
Routine RandomChest::chestRoutine(float delay) {
  co_await WaitForSeconds(delay);
  PlaceChest();
  _timer = static_cast<float>(Random::Range(kNextMin, kNextMax));
  StartCoroutine(chestRoutine(_timer));
}

void RandomChest::PlaceChest() {
  // Rewards are drawn ahead of the early returns, so the amounts and texts change even when no
  // chest can be placed.
  if (NewAdManager* rewards = NewAdManager::Instance) rewards->SetRandomMoney();
  UpdateText();
  if (chestPrefab.empty() || chestPoints.empty()) return;
  ranNo = Random::Range(0, static_cast<int>(chestPrefab.size()));
  if (static_cast<std::size_t>(ranNo) < OpenWindowsUI.size()) ChestWindowUI = OpenWindowsUI[ranNo];
  const Transform* point =
      chestPoints[static_cast<std::size_t>(Random::Range(0, static_cast<int>(chestPoints.size())))];
  if (!chestPrefab[ranNo] || point == nullptr) return;
  GameObject* chest = Instantiate(chestPrefab[ranNo].get(), point->position(),
                                  point->rotation() * math::Euler(Vector3(0.0f, 180.0f, 0.0f)));
  if (chest == nullptr) return;
  chest->SetActive(true);
  chestBox = chest;
  // Within one chain the next chest is at least 50 s away and this one lasts 20 s, so chestBox
  // never has to follow two.
  Destroy(chest, kChestLife);
}

void RandomChest::UpdateText() {
  const NewAdManager* rewards = NewAdManager::Instance;
  const int gold = rewards ? rewards->RandomChestOfGold : 0;
  const int gems = rewards ? rewards->RandomChestOfGems : 0;
  if (_displayMoneyText)
    _displayMoneyText->text = "<color=#ffdc30>+" + std::to_string(gold) + " gold</color>";
  if (_displayGemsText) _displayGemsText->text = "<color=#ffdc30>+" + std::to_string(gems) + " gems</color>";
}

void RandomChest::OpenChestWindow() {
  Time::setTimeScale(0.0f);
  GameFlags::isPopUp = true;
  UpdateText();
  if (!ChestWindowUI) return;
  ChestWindowUI->gameObject()->SetActive(true);
  ChestWindowUI->SetTrigger("show");
}

void RandomChest::Close() {
  // Time restarts before the window is checked, so a call with no window open still sets the game
  // running.
  Time::setTimeScale(1.0f);
  GameFlags::isPopUp = false;
  if (!ChestWindowUI || !ChestWindowUI->gameObject()->activeSelf()) return;
  ChestWindowUI->SetTrigger("hide");
}

void RandomChest::RemoveChest() {
  if (chestBox) Destroy(chestBox.get());
  chestBox = nullptr;
}

void RandomChest::AdsGetGold() {
  Debug::LogWarning("Comment hre for Ads");
  askVideo(true);
}

void RandomChest::AdsGetGems() {
  askVideo(false);
}

void RandomChest::askVideo(bool gold) {
  // The window goes first: the video holds the game still itself, and closing the window after it
  // would set the game running behind the video.
  Close();
  AdsAvailability& ads = Ads::Current();
  if (ads.IsRewardVideoAvailable()) {
    // The flag must be up before the video starts: nothing else passed on here tells a gold
    // request from a gems one.
    ads.RaiseFlag(gold ? RewardFlag::giveRandCoin : RewardFlag::giveRandGems);
    GameFlags::_isShop = true;
    ads.ShowRewardedVideo();
    return;
  }
  // Close has just set the time scale to 1, so the game is stopped again for the no-ads window.
  Time::setTimeScale(0.0f);
  GameFlags::_isShop = false;
  if (LevelHud* hud = LevelHud::Instance) hud->OpenNoAdsWindow();
  ads.Initialize();
}

}  // namespace rp

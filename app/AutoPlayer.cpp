#include "app/AutoPlayer.h"

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiWindow.h"
#include "game/battle/MainBuild.h"
#include "game/battle/QuestManager.h"
#include "game/state/PlayerData.h"
#include "game/state/Wallet.h"
#include "ui/GameUI.h"
#include "ui/MenuUI.h"

namespace rp {

namespace {

// Frames to let the screen settle after a tap before the next one (a window opening, a reload).
constexpr int kSettleFrames = 6;
// Frames from the tap on collect or retry to reading the balance (the click lands one frame later).
constexpr int kResultFrames = 3;

bool Settled(const Ref<UiWindow>& window) {
  return window && window->isShown() && !window->isAnimating();
}

}  // namespace

std::string AutoPlayer::LevelResult::line() const {
  return fmt::format("level {}: {} in {:.1f} s, enemies {}, bosses {}, gold {}", level, won ? "won" : "lost",
                     seconds, enemies, bosses, gold);
}

Button* AutoPlayer::FindButton(const std::string& objectName) {
  for (Button* button : FindObjectsOfType<Button>()) {
    if (button->gameObject()->name() == objectName && button->IsInteractable()) return button;
  }
  return nullptr;
}

void AutoPlayer::tapAt(Vector2 screen) {
  Input& input = engine_.system<Input>();
  // The release waits for the frame after the press by itself.
  input.injectPointer(TouchPhase::Began, screen.x, screen.y);
  input.injectPointer(TouchPhase::Ended, screen.x, screen.y);
  idleFrames_ = kSettleFrames;
}

bool AutoPlayer::tap(const std::string& objectName) {
  Button* button = FindButton(objectName);
  if (button == nullptr) return false;
  tapAt(button->rect()->screenCenter());
  return true;
}

double AutoPlayer::playSeconds() const {
  return playStart_ ? engine_.clock().time - *playStart_ : 0.0;
}

void AutoPlayer::watchScene() {
  const GameUI* hud = GameUI::Instance;
  const std::uint64_t id = hud != nullptr ? hud->instanceId() : 0;
  if (id == sceneId_) return;
  // A new load of the game scene: the menu again, or the next level starting at once.
  sceneId_ = id;
  playStart_.reset();
}

bool AutoPlayer::closeWindowsThatOpenedThemselves() {
  const MenuUI* menu = MenuUI::Instance;
  const GameUI* hud = GameUI::Instance;
  if (menu != nullptr && Settled(menu->offlineEarnWindow)) return tap("OfflineEarnWindowCloseButton");
  if (hud != nullptr && Settled(hud->RateUsUI)) return tap("RateLaterButton");
  if (hud != nullptr && Settled(hud->NotAdsLoadUI)) return tap("NoVideoOkButton");
  return false;
}

void AutoPlayer::finishLevel(bool won) {
  const GameUI* hud = GameUI::Instance;
  LevelResult result;
  result.level = PlayerData::CurrentLevel() + 1;
  result.won = won;
  result.seconds = playSeconds();
  result.enemies = hud != nullptr ? hud->countEnemyUnit : 0;
  result.bosses = hud != nullptr ? hud->countBossUnit : 0;
  const std::string button = won ? "CollectButton" : "RetryButton";
  if (!tap(button)) {
    stuck_ = "the " + button + " of the result window cannot be pressed";
    return;
  }
  pending_ = result;
  pendingFrames_ = kResultFrames;
}

void AutoPlayer::beforeFrame() {
  if (stuck_) return;
  if (pending_) {
    if (--pendingFrames_ > 0) return;
    pending_->gold = Wallet::StoredMoney();
    results_.push_back(*pending_);
    pending_.reset();
    if (onLevel) onLevel(results_.back());
    return;
  }
  watchScene();
  if (idleFrames_ > 0) {
    --idleFrames_;
    return;
  }
  const GameUI* hud = GameUI::Instance;
  const MenuUI* menu = MenuUI::Instance;
  if (hud == nullptr || menu == nullptr) return;  // the boot scene, or a reload on its way
  if (closeWindowsThatOpenedThemselves()) return;

  const bool onMenu = menu->MenuUIWrapper && menu->MenuUIWrapper->activeInHierarchy();
  if (onMenu) {
    if (!tap("PlayButton")) stuck_ = "the menu has no play button to press";
    return;
  }
  if (!playStart_) playStart_ = engine_.clock().time;

  if (QuestManager::isWinner && Settled(hud->WinnerWindow)) {
    finishLevel(true);
    return;
  }
  if (MainBuild::Isdead && Settled(hud->FailedWindow)) {
    finishLevel(false);
    return;
  }
  // The first level's hints wait for a tap.
  for (const Ref<GameObject>* hint : {&menu->blackBG, &menu->blackBG2}) {
    if (*hint && (*hint)->activeInHierarchy()) {
      if (!tap((*hint)->name())) stuck_ = "the hint on the screen cannot be tapped away";
      return;
    }
  }
}

}  // namespace rp

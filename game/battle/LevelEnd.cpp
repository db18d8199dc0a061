/*
 * Freezes the game when a level is won or lost, pays the reward, sends the level reports and
 * reloads the game scene. Win saves the reward that Collect later pays, so the amount travels
 * through PlayerPrefs rather than a field. Collect, Retry and Restart put the time scale back to 1
 * and go through leave, whose _leaving flag makes them ignore a second press. Home raises that
 * flag itself and leaves the reload to its caller, while Continue moves on in place through the
 * level director.
 */
#include "game/battle/LevelEnd.h"

#include <cstdint>
#include <string>

#include "engine/audio/AudioSource.h"
#include "game/battle/MainBuild.h"
#include "game/battle/QuestManager.h"
#include "game/state/AudioManager.h"
#include "game/state/GameFlags.h"
#include "game/state/PlayerData.h"
#include "game/state/TimeLastSession.h"
#include "game/state/Wallet.h"
#include "game/upgrades/SaveTimers.h"
#include "services/ads/AdsAvailability.h"
#include "services/analytics/AppMetEvents.h"
#include "services/save/SaveKeys.h"
#include "services/save/SavedInt.h"
#include "services/settings/GetIds.h"

namespace rp {

Ref<LevelEnd> LevelEnd::Instance;
int LevelEnd::gameCouner = 1;
const ClassWideFields kClassWideFields(LevelEnd::gameCouner);

namespace {
// The game scene's build index.
constexpr int kGameSceneIndex = 1;
}  // namespace

void LevelEnd::Awake() {
  RegisterInstance(Instance, this);
  if (!_wallet) _wallet = FindObjectOfType<Wallet>();
  if (!_timelastSession) _timelastSession = FindObjectOfType<TimeLastSession>();
  if (!_audioManager) _audioManager = FindObjectOfType<AudioManager>();
  // The counter is static and outlives the scene, so it is read from the save again, with 1 as the
  // fallback.
  gameCouner = SavedInt::Get(keys::kGameCouner, SavedInt::kCount, 1);
}

// Unscaled time keeps the count in real seconds at whatever speed the game runs. A scale of 0
// still stops it, so Win and Lose end the count by freezing the game.
void LevelEnd::Update() {
  // Real seconds of play: not while paused, frozen by a window, or over.
  if (!QuestManager::isWinner && !MainBuild::Isdead && GameFlags::IsGame && Time::timeScale() > 0.0f)
    _gameTimer += Time::unscaledDeltaTime();
}

void LevelEnd::saveSessionTime() {
  if (_timelastSession) {
    _timelastSession->SaveTime();
  } else if (TimeLastSession* session = FindObjectOfType<TimeLastSession>()) {
    session->SaveTime();
  }
}

void LevelEnd::ReloadGameScene() {
  SceneManager::LoadScene(kGameSceneIndex);
}

void LevelEnd::leave() {
  // Raised before the load is requested, so that another exit pressed after this point returns at
  // once.
  _leaving = true;
  ReloadGameScene();
}

void LevelEnd::raiseTries() {
  // Counted from what is saved: a fresh install has none, and the first raise makes it 1.
  gameCouner = SavedInt::Get(keys::kGameCouner, SavedInt::kCount) + 1;
  PlayerPrefs::SetInt(keys::kGameCouner, gameCouner);
}

void LevelEnd::saveResearchTimers() {
  if (SaveTimers* timers = SaveTimers::Instance) timers->SaveTimerEvent();
}

int LevelEnd::Win() {
  saveSessionTime();
  Time::setTimeScale(0.0f);
  QuestManager::isWinner = true;
  stopMusic();
  const GetIds& settings = GetIds::Current();
  const int draw = Random::Range(settings.LevelCompleteReward_MinCoin, settings.LevelCompleteReward_MaxCoin);
  // Summed in 64 bits so that a large saved reward plus the draw cannot overflow an int before
  // Hold takes it. A saved 100 and a draw of 20 store and return 120.
  const int reward = SavedInt::Hold(
      std::int64_t{SavedInt::Get(keys::kLastLevelReward, SavedInt::kAmount)} + draw, SavedInt::kAmount);
  PlayerPrefs::SetInt(keys::kLastLevelReward, reward);
  Debug::Log("Level " + std::to_string(PlayerData::DisplayLevel()) + " won; reward " +
             std::to_string(reward));
  return reward;
}

void LevelEnd::Lose() {
  saveSessionTime();
  Time::setTimeScale(0.0f);
  // The loss jingle plays alone, as the win's does.
  stopMusic();
}

void LevelEnd::stopMusic() {
  if (_audioManager && _audioManager->music() != nullptr) _audioManager->music()->Stop();
}

void LevelEnd::Collect() {
  if (_leaving) return;
  // The reward paid, the attempt counter and the level counter are saved together or not at all: a
  // file holding the gold but not the next level would pay the same level twice.
  PlayerPrefs::Batch win;
  AdsAvailability& ads = Ads::Current();
  const int reward = SavedInt::Get(keys::kLastLevelReward, SavedInt::kAmount);
  const bool doubled = ads.IsFlagRaised(RewardFlag::coins_2x);
  // The flag is spent here, so it doubles one payment only: a reward of 120 pays 240.
  if (doubled) ads.ClearFlag(RewardFlag::coins_2x);
  if (_wallet) {
    _wallet->SetMoney(static_cast<float>(reward) * (doubled ? 2.0f : 1.0f));
  } else {
    Debug::LogError("Collect: no wallet in the scene; the level reward cannot be paid");
  }
  QuestManager* director = QuestManager::Instance;
  // Must run before the resets below, because resetValue zeroes the enemy kills and moves the
  // level on. The saved counter holds the earlier tries, so 1 is added for this one: after two
  // retries it reports 3.
  if (AppMetEvents* events = AppMetEvents::Instance)
    events->LevelFinishEvent(PlayerData::DisplayLevel(), director ? director->countEnemyUnit : 0,
                             director ? director->countBossUnit : 0, countCoinCollect, countGemsCollect,
                             _gameTimer, reward, doubled ? "YES" : "NO",
                             SavedInt::Get(keys::kGameCouner, SavedInt::kCount) + 1);
  gameCouner = 0;
  PlayerPrefs::SetInt(keys::kGameCouner, 0);
  if (director != nullptr) {
    director->resetValue();
  } else {
    Debug::LogWarning("Collect: no level director; the level counter stays");
  }
  Time::setTimeScale(1.0f);
  PlayerPrefs::SetInt(keys::kNextLevel, 1);
  PlayerPrefs::SetInt(keys::kGameCouner, 0);
  leave();
}

// Never calls resetValue, so the level counter stays and the same level comes back.
void LevelEnd::Retry() {
  if (_leaving) return;
  Time::setTimeScale(1.0f);
  PlayerPrefs::SetInt(keys::kNextLevel, 1);
  leave();
  const QuestManager* director = QuestManager::Instance;
  if (AppMetEvents* events = AppMetEvents::Instance)
    events->LevelFailedEvent(PlayerData::DisplayLevel(), director ? director->_tempTotalEnemies : 0,
                             director ? director->_tempTotalBoss : 0, director ? director->countEnemyUnit : 0,
                             director ? director->countBossUnit : 0, _gameTimer, "NO");
  raiseTries();
}

// Sends no failure report, unlike Retry. The research countdowns are saved before the reload.
void LevelEnd::Restart(bool atOnce) {
  if (_leaving) return;
  Time::setTimeScale(1.0f);
  if (atOnce) PlayerPrefs::SetInt(keys::kNextLevel, 1);
  raiseTries();
  saveResearchTimers();
  leave();
}

// Counts no try and sets no next-level marker.
void LevelEnd::Home() {
  if (_leaving) return;
  saveSessionTime();
  Time::setTimeScale(1.0f);
  _leaving = true;
}

// resetValue has to come first, since it chooses the next level and clears the counts the new
// spawn loop builds on. No scene is loaded, so _leaving stays as it is.
void LevelEnd::Continue() {
  Time::setTimeScale(1.0f);
  if (QuestManager* director = QuestManager::Instance) {
    director->resetValue();
    director->startCreateEnemy();
  } else {
    Debug::LogWarning("Continue: no level director in the scene");
  }
}

void LevelEnd::OfferContinue() {
  QuestManager::isWinner = false;
  Time::setTimeScale(1.0f);
}

}  // namespace rp

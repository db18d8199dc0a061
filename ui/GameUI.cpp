#include "ui/GameUI.h"

#include <string>

#include "game/battle/QuestManager.h"
#include "game/state/PlayerData.h"
#include "game/state/TimeLastSession.h"

namespace rp {

Ref<GameUI> GameUI::Instance;

void GameUI::Awake() {
  RegisterInstance(Instance, this);
  setLevelProgress(0.0f);
}

void GameUI::Start() {
  if (DeadWindow) DeadWindow->SetActive(false);
  if (WinnerWindow) WinnerWindow->SetActive(false);
  if (FailedWindow) FailedWindow->SetActive(false);
  countEnemyUnit = 0;
  countBossUnit = 0;
  showLevelNumber(PlayerData::CurrentLevel() + 1);
}

void GameUI::setLevelProgress(float value) { _levelProgress = value; }

void GameUI::showLevelNumber(int oneBasedLevel) { _levelCaption = std::to_string(oneBasedLevel); }

void GameUI::saveSessionTime() {
  if (TimeLastSession* session = FindObjectOfType<TimeLastSession>()) session->SaveTime();
}

void GameUI::PlayerWinner() { showWinPopUp(); }

void GameUI::showWinPopUp() {
  saveSessionTime();
  Time::setTimeScale(0.0f);
  QuestManager::isWinner = true;
  _resultCaption = "Level " + std::to_string(PlayerData::CurrentLevel() + 1);
  if (WinnerWindow) WinnerWindow->SetActive(true);
  Debug::Log(_resultCaption + " won");
}

void GameUI::LevelFailed() {
  saveSessionTime();
  isPopUp = true;
  Time::setTimeScale(0.0f);
  _resultCaption = "Level " + std::to_string(PlayerData::CurrentLevel() + 1);
  if (FailedWindow) FailedWindow->SetActive(true);
  Debug::Log(_resultCaption + " failed");
}

}  // namespace rp

#include "ui/GameUI.h"

#include <string>

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiWindow.h"
#include "game/battle/QuestManager.h"
#include "game/state/PlayerData.h"
#include "game/state/TimeLastSession.h"

namespace rp {

Ref<GameUI> GameUI::Instance;

void GameUI::Awake() {
  RegisterInstance(Instance, this);
  setLevelProgress(0.0f);
  // The menu shows the bar when a level starts.
  if (levelSlider) levelSlider->gameObject()->SetActive(false);
}

void GameUI::Start() {
  hide(DeadWindow);
  hide(WinnerWindow);
  hide(FailedWindow);
  countEnemyUnit = 0;
  countBossUnit = 0;
  showLevelNumber(PlayerData::CurrentLevel() + 1);
}

void GameUI::show(const Ref<UiWindow>& window) {
  if (!window) return;
  window->gameObject()->SetActive(true);
  window->SetTrigger("show");
}

void GameUI::hide(const Ref<UiWindow>& window) {
  if (window) window->gameObject()->SetActive(false);
}

void GameUI::setLevelProgress(float value) {
  _levelProgress = value;
  if (levelSlider) levelSlider->setValue(value);
}

float GameUI::levelProgress() const {
  return _levelProgress;
}

void GameUI::showLevelNumber(int oneBasedLevel) {
  _levelCaption = std::to_string(oneBasedLevel);
  if (_levelDisplayText) _levelDisplayText->text = _levelCaption;
}

std::string GameUI::levelCaption() const {
  return _levelCaption;
}

void GameUI::saveSessionTime() {
  if (TimeLastSession* session = FindObjectOfType<TimeLastSession>()) session->SaveTime();
}

void GameUI::PlayerWinner() {
  showWinPopUp();
}

void GameUI::showWinPopUp() {
  saveSessionTime();
  Time::setTimeScale(0.0f);
  QuestManager::isWinner = true;
  _resultCaption = "Level " + std::to_string(PlayerData::CurrentLevel() + 1);
  if (_winnerDisplayText) _winnerDisplayText->text = _resultCaption;
  show(WinnerWindow);
  Debug::Log(_resultCaption + " won");
}

void GameUI::LevelFailed() {
  saveSessionTime();
  isPopUp = true;
  Time::setTimeScale(0.0f);
  _resultCaption = "Level " + std::to_string(PlayerData::CurrentLevel() + 1);
  if (_failedDisplayText) _failedDisplayText->text = _resultCaption;
  show(FailedWindow);
  Debug::Log(_resultCaption + " failed");
}

}  // namespace rp

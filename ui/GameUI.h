#pragma once

#include "engine/Engine.h"

namespace rp {

// The HUD of a level in progress: the kill counters and progress bar the director moves, the level
// caption, and the win and failed windows that end a level.
class GameUI : public Behaviour {
 public:
  static Ref<GameUI> Instance;

  // Kills of this level; raised by the enemy and boss units, reset by the director.
  int countEnemyUnit = 0;
  int countBossUnit = 0;
  // The boss drop lying on the field, removed when the director resets the level.
  Ref<GameObject> coinPickup;
  Ref<GameObject> DeadWindow;
  Ref<GameObject> WinnerWindow;
  Ref<GameObject> FailedWindow;
  // A modal window of this screen is open.
  bool isPopUp = false;

  void Awake() override;
  void Start() override;

  // The level is won: shows the win window (after saving the session time and freezing the game).
  void PlayerWinner();
  // The castle has fallen: saves the session time, freezes the game and shows the failed window.
  void LevelFailed();

  // The level progress bar, 0 … 1.
  void setLevelProgress(float value);
  float levelProgress() const { return _levelProgress; }
  // The level caption: the 1-based level number, digits only.
  void showLevelNumber(int oneBasedLevel);
  const std::string& levelCaption() const { return _levelCaption; }
  const std::string& resultCaption() const { return _resultCaption; }

 private:
  void showWinPopUp();
  void saveSessionTime();

  float _levelProgress = 0.0f;
  std::string _levelCaption;
  std::string _resultCaption;
};

}  // namespace rp

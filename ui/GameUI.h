#pragma once

#include <string>

#include "engine/Engine.h"

namespace rp {

class Slider;
class Text;
class UiWindow;

// The HUD of a level in progress: the kill counters and progress bar the director moves, the level
// caption, and the win and failed windows that end a level.
class GameUI : public Behaviour {
 public:
  static Ref<GameUI> Instance;

  // Kills of this level; raised by the enemy and boss units, reset by the director.
  int countEnemyUnit = 0;
  int countBossUnit = 0;
  // Level progress, 0 … 1; hidden until a level starts.
  Ref<Slider> levelSlider;
  // The 1-based level number, digits only.
  Ref<Text> _levelDisplayText;
  Ref<UiWindow> WinnerWindow;
  Ref<Text> _winnerDisplayText;
  Ref<UiWindow> FailedWindow;
  Ref<Text> _failedDisplayText;
  Ref<UiWindow> DeadWindow;
  // The boss drop lying on the field, removed when the director resets the level.
  Ref<GameObject> coinPickup;
  // A modal window of this screen is open.
  bool isPopUp = false;

  void Awake() override;
  void Start() override;

  // The level is won: shows the win window (after saving the session time and freezing the game).
  void PlayerWinner();
  // The castle has fallen: saves the session time, freezes the game and shows the failed window.
  void LevelFailed();

  void setLevelProgress(float value);
  float levelProgress() const;
  void showLevelNumber(int oneBasedLevel);
  std::string levelCaption() const;
  // The caption of the result window last shown ("Level 3").
  const std::string& resultCaption() const { return _resultCaption; }

 private:
  void showWinPopUp();
  void saveSessionTime();
  static void show(const Ref<UiWindow>& window);
  static void hide(const Ref<UiWindow>& window);

  float _levelProgress = 0.0f;
  std::string _levelCaption;
  std::string _resultCaption;
};

}  // namespace rp

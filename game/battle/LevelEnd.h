#pragma once

#include "engine/Engine.h"

namespace rp {

class AudioManager;
class TimeLastSession;
class Wallet;

// How a level ends, in one place on the game's side: the win is settled here (the game frozen, the
// reward drawn and saved), the reward paid when the player collects it, the level reported, the level
// counter advanced through the director and the game scene reloaded into the next level, the same one
// or the menu. It also keeps what the reports of a level carry besides the director's kill counts. The
// HUD shows the windows and asks for these steps; nothing else pays a level or reloads for it.
class LevelEnd : public Behaviour {
 public:
  static Ref<LevelEnd> Instance;
  // Attempts at the current level: raised by every retry and restart, reset when a level is won.
  // Loaded at creation and saved whenever it changes.
  static int gameCouner;

  // Boss-drop gold and gem pickups collected in this level.
  int countCoinCollect = 0;
  int countGemsCollect = 0;
  // Real seconds of play in this level.
  float _gameTimer = 0.0f;

  Ref<Wallet> _wallet;
  Ref<TimeLastSession> _timelastSession;
  Ref<AudioManager> _audioManager;

  void Awake() override;
  void Update() override;

  // The level is won: saves the session time, freezes the game, stops the music and adds a draw to the
  // saved reward ("LastLevelReward"), which it returns.
  int Win();
  // The castle has fallen: saves the session time and freezes the game.
  void Lose();
  // Collect: pays the saved reward (twice after the double video), reports the finish, advances the
  // level through the director and reloads into the next level.
  void Collect();
  // Retry after a loss: reloads into the same level, reports the failure and counts the try.
  void Retry();
  // Restart: reloads into the same level at once, or (`atOnce` false) into the menu; counts the try.
  void Restart(bool atOnce);
  // Home: saves the session time and lets the game run; the caller reloads into the menu.
  void Home();
  // Continue after a defeat: the next level in place, the field as it is.
  void Continue();
  // The dead window offers a continue: the level is not won and the game runs.
  void OfferContinue();

  // A way out of the level has been taken; a second press must not pay or advance twice.
  bool leaving() const { return _leaving; }
  // Every way out of a level reloads the game scene.
  static void ReloadGameScene();

 private:
  void saveSessionTime();
  void raiseTries();
  void stopMusic();
  void leave();
  // The research countdowns, before a restart reload.
  void saveResearchTimers();

  bool _leaving = false;
};

}  // namespace rp

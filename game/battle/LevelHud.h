#pragma once

#include "engine/Engine.h"

namespace rp {

// The level's screen as the game sees it: the director and the castle report the level's progress and
// its end here, and the screen shows them. The HUD implements it and registers itself when it wakes.
class LevelHud : public Behaviour {
 public:
  static Ref<LevelHud> Instance;

  // The level is won: the win window with its reward.
  virtual void PlayerWinner() = 0;
  // The castle has fallen: the loss window.
  virtual void LevelFailed() = 0;
  // The progress bar, 0 … 1.
  virtual void setLevelProgress(float value) = 0;
  virtual void showLevelNumber(int oneBasedLevel) = 0;
  // A continue starts the next level in place: the dead window goes.
  virtual void hideDeadWindow() = 0;
  // The double-reward video was watched: the win window shows the doubled reward.
  virtual void completeRewardedCoin() = 0;
  // The loading overlay, which loads the game scene again.
  virtual void showLoadingScreen() = 0;
  // No rewarded video could be shown.
  virtual void OpenNoAdsWindow() = 0;
};

}  // namespace rp

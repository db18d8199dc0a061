#pragma once

#include <string>

#include "engine/Engine.h"

namespace rp {

// The main menu as the game sees it: the director starts play through it when a scene load carries on
// a level, the first fallen warriors of the first level point the player at their row's button
// through its hint hands, and the fill-row button puts the hints away. The menu implements it and
// registers itself when it wakes.
class LevelMenu : public Behaviour {
 public:
  static Ref<LevelMenu> Instance;

  // Begins a level: the spawn routine, the HUD instead of the menu, the in-play flag.
  virtual void StartGame() = 0;
  // The hint hand at the sword row's (1) or the spear row's (2) fill-row button.
  virtual void openTutorial1() = 0;
  virtual void openTutorial2() = 0;
  // Puts every hint hand away for good.
  virtual void closeTutorial() = 0;
  // The gold the offline-earnings window offers (0 while none is open), and its close.
  virtual int offlineEarnings() const = 0;
  virtual void CloseOfflineEarn() = 0;
  // The label of the menu's gold-for-a-video button.
  virtual void showGoldReward(const std::string& text) = 0;
};

}  // namespace rp

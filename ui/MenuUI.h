#pragma once

#include "engine/Engine.h"

namespace rp {

// The main menu, which shares the game scene with the level: it starts play and holds the game-wide
// in-play flag.
class MenuUI : public Behaviour {
 public:
  static Ref<MenuUI> Instance;
  // A level is running and not paused.
  static bool IsGame;

  // The menu screen and the level HUD roots; exactly one of them is shown.
  Ref<GameObject> MenuUIWrapper;
  Ref<GameObject> GameUIWrapper;
  // The catapult's aiming object; shown only while a level runs.
  Ref<GameObject> cannonPointController;

  void Awake() override;
  void Start() override;

  // Begins a level: launches the director's spawn routine, switches the screen to the HUD and sets
  // the in-play flag once the tutorial is done.
  void StartGame();
};

}  // namespace rp

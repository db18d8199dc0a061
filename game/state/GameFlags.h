#pragma once

namespace rp {

// The game-wide flags that the screens raise and the game's own behaviours read. The screens keep the
// names they are known by (`MenuUI::IsGame`, `GameUI::_isPause`, `GameUI::isPopUp`, `GameUI::_isShop`)
// as references to these, so that the catapult, the director and the coming spells can read them
// without knowing the screens.
struct GameFlags {
  // A level is running and not paused.
  static bool IsGame;
  // The level's pause window is open.
  static bool _isPause;
  // A modal window of the level's screen is open: no automatic pause.
  static bool isPopUp;
  // A video or another full-screen window is up: no automatic pause.
  static bool _isShop;
};

}  // namespace rp

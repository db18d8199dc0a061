#pragma once

#include "app/scenes/assembly/GameScene.h"
#include "app/scenes/screens/ScreenKit.h"

namespace rp {

class WindowsUI;

// The pieces BuildScreens puts together, one file each: the level HUD with its hints, the menu, and
// the windows over both. They fill the controllers' scene references.
struct ScreenParts {
  GameSceneParts& scene;
  WindowsUI* windows = nullptr;
};

void BuildHudScreen(ScreenKit& kit, ScreenParts& parts);
void BuildMenuScreen(ScreenKit& kit, ScreenParts& parts);
void BuildScreenWindows(ScreenKit& kit, ScreenParts& parts);

// The label of a button made by ScreenKit::button.
Text* ButtonLabel(Button* button);

}  // namespace rp

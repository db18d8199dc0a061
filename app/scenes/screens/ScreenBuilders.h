#pragma once

#include <vector>

#include "app/scenes/assembly/GameScene.h"
#include "app/scenes/screens/ScreenKit.h"

namespace rp {

class CanonUpgrade;
class UpgradeDetails;
struct ResearchContent;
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
// The catapult's upgrade button beside the reload ring, on the menu and in play.
void BuildCatapultUpgradeButton(CanonUpgrade& upgrade, GameSceneParts& parts);
// The buttons that open the research window, on the menu and in play, under everything else there.
void BuildResearchButtons(ScreenKit& kit, ScreenParts& parts);
// The research window with a line per item.
void BuildResearchScreen(const ResearchContent& content, const std::vector<UpgradeDetails*>& items);

// The label of a button made by ScreenKit::button.
Text* ButtonLabel(Button* button);

}  // namespace rp

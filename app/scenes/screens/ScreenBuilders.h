#pragma once

#include <vector>

#include "app/scenes/assembly/GameScene.h"
#include "app/scenes/screens/ScreenKit.h"

namespace rp {

class AdsButton;
class CanonUpgrade;
class Rampage;
class RandomSpell;
class SpellsWrapper;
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
// The settings window with its button on the menu, and the frame-rate label.
void BuildSettingsScreen(ScreenKit& kit, ScreenParts& parts);
// The catapult's upgrade button beside the reload ring, on the menu and in play.
void BuildCatapultUpgradeButton(CanonUpgrade& upgrade, GameSceneParts& parts);
// The buttons that open the research window, on the menu and in play, under everything else there.
void BuildResearchButtons(ScreenKit& kit, ScreenParts& parts);
// The rampage's button beside the upgrade bar, and the badges of the timed bonuses under the gold.
void BuildBoostScreens(ScreenKit& kit, GameSceneParts& parts, AdsButton& boosts, Rampage& rampage);
// The spell panel on the left edge of the HUD: its toggle and the eight buttons with their prices and
// free uses, the random wheel's faces (one per entry of `faceIds`, then the idle face).
void BuildSpellPanel(ScreenKit& kit, GameSceneParts& parts, SpellsWrapper& book, RandomSpell& wheel,
                     const std::vector<int>& faceIds);
// The research window with a line per item.
void BuildResearchScreen(const ResearchContent& content, const std::vector<UpgradeDetails*>& items);
// The upgrade bar at the bottom of the menu and the HUD, and the on-field buttons of the lines and the
// tower sites with their pop-ups and menus (BuildUpgradeScreens calls both).
void BuildUpgradeBar(ScreenKit& kit, GameSceneParts& parts);
void BuildFieldMenus(ScreenKit& kit, GameSceneParts& parts);

// One upgrade button of the bar's look: the picture, the name, "Level N", the price with a coin, and
// over the price the video offer that takes its place while the gold is short.
struct UpgradeButton {
  Button* button = nullptr;
  // The face, whose picture changes while the video offer shows.
  Image* face = nullptr;
  Text* level = nullptr;
  GameObject* priceWrapper = nullptr;
  Text* price = nullptr;
  // A button of its own over the whole face.
  GameObject* videoOffer = nullptr;
  // [0] the face's picture, [1] the picture under the video offer.
  std::shared_ptr<const ImageRGBA> pictures[2];
};
UpgradeButton MakeUpgradeButton(ScreenKit& kit, Component* parent, const std::string& name,
                                const Place& place, const std::string& caption,
                                std::shared_ptr<const ImageRGBA> picture, std::function<void()> onBuy,
                                std::function<void()> onVideo);

// The full-screen card the desktop's ad networks play their videos on, over everything else.
void BuildVideoCard();

// The label of a button made by ScreenKit::button.
Text* ButtonLabel(Button* button);

// The smallest finger target: 48 dp, a dp being 1/160 inch. On the reference phone (6.5", 2400 × 1080,
// about 405 dots an inch) 48 dp are 121.5 pixels, and its 1080 lines show one reference unit each.
inline constexpr float kTouchTarget = 122.0f;
// Gives every control of the scene's screens that is smaller than a fingertip an invisible hit area of
// kTouchTarget each way around its middle; its picture keeps its size (app/scenes/screens/TouchTargets.cpp).
void WidenTouchTargets();

}  // namespace rp

#pragma once

#include <array>
#include <vector>

#include "app/scenes/content/BattleContent.h"
#include "engine/Engine.h"
#include "game/defenders/LinePopUp.h"

namespace rp {

class ArcherCoreUpgrade;
class GameUI;
class MainBuild;
class MenuUI;
class PlayerData;
class QuestManager;
class Rampage;
class Canvas;
class Slider;
class UiRect;
class TowerWrapper;
class Wallet;
class WarriorsCoreUpgrade;

// The defender lines' upgrade buttons, and the field points of the lines' on-field buttons and the
// slots for sale (sword, spear, archers).
struct DefenderLines {
  WarriorsCoreUpgrade* sword = nullptr;
  WarriorsCoreUpgrade* spear = nullptr;
  ArcherCoreUpgrade* archers = nullptr;
  std::vector<Transform*> markers;
  std::array<std::vector<LinePopUp::SlotOffer>, 3> slots;
};

// The layer of enemies and bosses (they do not touch each other or the ground) and of the field's ground.
inline constexpr const char* kEnemyLayer = "Enemy";
inline constexpr const char* kGroundLayer = "Ground";
// The layer of the warriors and archers (they do not touch each other or the ground).
inline constexpr const char* kDefenderLayer = "Defender";

// What the game scene's builders have made so far, handed from one subsystem's builder to the next.
// BuildGameScene calls them in order: scenery, state, screens, battle, then the subsystems that stand
// on the field (defenders, catapult, spells …). A subsystem adds its builder in a file of its own in
// app/scenes/assembly (void BuildDefenders(GameSceneParts&)), declares it here and calls it from
// BuildGameScene after BuildBattle; it finds the castle, the HUD and the director in the parts.
struct GameSceneParts {
  const BattleContent* content = nullptr;
  Wallet* wallet = nullptr;
  PlayerData* playerData = nullptr;
  GameUI* hud = nullptr;
  MenuUI* menu = nullptr;
  // The screen canvas, and the roots the menu shows and hides (controls of the level go under hudRoot).
  Canvas* screens = nullptr;
  UiRect* menuRoot = nullptr;
  UiRect* hudRoot = nullptr;
  // The upgrade buttons, shown on the menu and in play, under every window.
  UiRect* upgradesRoot = nullptr;
  // The castle's health bar on the HUD.
  Slider* castleHealthBar = nullptr;
  MainBuild* castle = nullptr;
  QuestManager* director = nullptr;
  // The point at the castle every attacker walks to.
  Transform* target = nullptr;
  DefenderLines defenderLines;
  // The four tower sites.
  TowerWrapper* towers = nullptr;
  // The rampage, which the research lengthens.
  Rampage* rampage = nullptr;
};

// The wallet, the level holder, the session clock and the app-wide object.
void BuildGameState(GameSceneParts& parts);
// The HUD, the menu and the windows over them (app/scenes/screens/ScreensBuilder.cpp).
void BuildScreens(GameSceneParts& parts);
// The field, the castle, the director with its spawn points, and the enemy, group and boss templates.
void BuildBattle(GameSceneParts& parts);
// The audio manager with the music and the numbered sound effects, and the wallet's coin sound.
void BuildAudio(GameSceneParts& parts);
// The sword row, the spear row and the archers in front of the castle, with their lines' stat tables.
void BuildDefenders(GameSceneParts& parts);
// The catapult behind the wall, its marker on the field, its HUD reload ring and upgrade button, and the
// tap attack.
void BuildCatapult(GameSceneParts& parts);
// The timed bonuses of the videos with their HUD badges, and the rampage with its HUD button.
void BuildBoosts(GameSceneParts& parts);
// The timed research items with their effects and the research window.
void BuildResearch(GameSceneParts& parts);
// The four tower sites beside the castle wall, with the three kinds of tower each can hold.
void BuildTowers(GameSceneParts& parts);
// The spell book with its panel, the random wheel and every spell's effect on the field.
void BuildSpells(GameSceneParts& parts);
// The upgrade bar of the menu and the HUD, the lines' pop-ups and the tower sites' menus
// (app/scenes/screens/UpgradeScreens.cpp).
void BuildUpgradeScreens(GameSceneParts& parts);
// The reward dispatcher of watched videos, the random chests with their windows, the bosses' gold and
// gem drops, and the boss portraits on the menu.
void BuildLoot(GameSceneParts& parts);
// The first level's tutorial over every control built before it.
void BuildTutorial(GameSceneParts& parts);
// Development builds only: the screen-shot key.
void BuildDeveloperAids();

}  // namespace rp

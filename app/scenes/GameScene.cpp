/*
 * Builds the game scene in code, from the state objects and the screens to the battle and the
 * catapult. The steps share one GameSceneParts: each leaves pointers in it that later steps read,
 * so the order of the calls in BuildGameScene matters. Buttons are wired directly to the
 * controllers they act on.
 */
#include "app/scenes/GameScene.h"

#include "app/Assets.h"
#include "app/scenes/Scenery.h"
#include "app/scenes/Scenes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiWindow.h"
#include "game/state/DoNotDestroy.h"
#include "game/state/PlayerData.h"
#include "game/state/TimeLastSession.h"
#include "game/state/Wallet.h"
#include "ui/GameUI.h"
#include "ui/MenuUI.h"

namespace rp {

void BuildGameState(GameSceneParts& parts) {
  GameObject* state = GameObject::Create("GameState");
  parts.wallet = state->AddComponent<Wallet>();
  parts.playerData = state->AddComponent<PlayerData>();
  state->AddComponent<TimeLastSession>();

  // The app-wide object comes with every load of the scene; all but the first remove themselves. Its
  // exit window lives on its own canvas under it, so it survives the reloads with it.
  UiBuilder ui;
  Canvas* canvas = ui.canvas("DoNotDestroy", 100);
  auto* keeper = canvas->gameObject()->AddComponent<DoNotDestroy>();
  UiBuilder::Window exit = ui.window(canvas, "ExitWindow", {900.0f, 420.0f});
  ui.text(exit.panel, "Leave the game?", {Anchor::Top, {0.0f, -70.0f}, {800.0f, 90.0f}}, 56.0f);
  // The handlers capture the keeper pointer by value, since the local is gone once this function
  // returns. The keeper sits on the canvas that holds these buttons, so both live equally long.
  ui.button(exit.panel, "Stay", {Anchor::Bottom, {-200.0f, 70.0f}, {320.0f, 110.0f}},
            [keeper] { keeper->closeExit(); });
  ui.button(
      exit.panel, "Quit", {Anchor::Bottom, {200.0f, 70.0f}, {320.0f, 110.0f}},
      [keeper] { keeper->exitGame(); }, Color::Rgb(200, 60, 50));
  keeper->exitUI = exit.window;
}

// Fills in the menu, HUD, screen roots and castle health bar of `parts`. It has to run before
// BuildBattle, which copies these pointers into the castle and the quest manager.
void BuildScreens(GameSceneParts& parts) {
  UiBuilder ui;
  ui.theme().textOutline = 3.0f;
  // The controllers stay active; the wrappers are what the menu shows and hides.
  parts.menu = GameObject::Create("MenuUI")->AddComponent<MenuUI>();
  parts.hud = GameObject::Create("GameUI")->AddComponent<GameUI>();
  MenuUI* menu = parts.menu;
  GameUI* hud = parts.hud;

  Canvas* canvas = ui.canvas("Screens");
  parts.screens = canvas;
  UiRect* menuRoot = ui.group(canvas, "MenuUIWrapper", Place::Fill());
  ui.text(menuRoot, "RAMPARTO", {Anchor::Top, {0.0f, -160.0f}, {1400.0f, 200.0f}}, 150.0f,
          Color::Rgb(255, 220, 48));
  ui.button(
      menuRoot, "Play", {Anchor::Bottom, {0.0f, 180.0f}, {460.0f, 150.0f}}, [menu] { menu->StartGame(); },
      Color::Rgb(60, 170, 70));
  menu->MenuUIWrapper = menuRoot->gameObject();
  parts.menuRoot = menuRoot;

  UiRect* hudRoot = ui.group(canvas, "GameUIWrapper", Place::Fill());
  menu->GameUIWrapper = hudRoot->gameObject();
  parts.hudRoot = hudRoot;
  ui.text(hudRoot, "Level", {Anchor::Top, {-90.0f, -50.0f}, {200.0f, 70.0f}}, 48.0f, {},
          TextAnchor::MiddleRight);
  // The label is right-aligned and the number left-aligned, so a longer number grows away from the
  // label. Only the number is handed to the HUD, as the label is fixed.
  hud->_levelDisplayText = ui.text(hudRoot, "1", {Anchor::Top, {100.0f, -50.0f}, {160.0f, 70.0f}}, 56.0f,
                                   Color::Rgb(255, 220, 48), TextAnchor::MiddleLeft);
  hud->levelSlider = ui.slider(hudRoot, "LevelSlider", {Anchor::Top, {0.0f, -120.0f}, {640.0f, 36.0f}});
  ui.text(hudRoot, "Castle", {Anchor::TopLeft, {40.0f, -40.0f}, {260.0f, 60.0f}}, 40.0f, {},
          TextAnchor::MiddleLeft);
  // The castle does not exist yet, so its bar is only kept in `parts`; the battle builder gives it
  // to MainBuild.
  parts.castleHealthBar =
      ui.slider(hudRoot, "CastleHealth", {Anchor::TopLeft, {40.0f, -100.0f}, {420.0f, 36.0f}});

  UiBuilder::Window won = ui.window(canvas, "WinnerWindow", {900.0f, 480.0f});
  ui.text(won.panel, "Victory!", {Anchor::Top, {0.0f, -80.0f}, {800.0f, 120.0f}}, 90.0f,
          Color::Rgb(255, 220, 48));
  // The window's title is fixed, so the HUD gets only this line and the window itself. The failed
  // window below is wired the same way.
  hud->_winnerDisplayText =
      ui.text(won.panel, "Level 1", {Anchor::Center, {0.0f, -40.0f}, {800.0f, 90.0f}}, 60.0f);
  hud->WinnerWindow = won.window;

  UiBuilder::Window failed = ui.window(canvas, "FailedWindow", {900.0f, 480.0f});
  ui.text(failed.panel, "The castle has fallen", {Anchor::Top, {0.0f, -80.0f}, {840.0f, 120.0f}}, 70.0f,
          Color::Rgb(235, 80, 60));
  hud->_failedDisplayText =
      ui.text(failed.panel, "Level 1", {Anchor::Center, {0.0f, -40.0f}, {800.0f, 90.0f}}, 60.0f);
  hud->FailedWindow = failed.window;

  UiBuilder::Window dead = ui.window(canvas, "DeadWindow", {900.0f, 480.0f});
  ui.text(dead.panel, "Continue?", {Anchor::Center, {0.0f, 0.0f}, {800.0f, 120.0f}}, 80.0f);
  hud->DeadWindow = dead.window;
}

// `parts` only points to the local `content`, so a builder must copy whatever its objects need
// after this function returns.
void BuildGameScene() {
  const BattleContent content = BattleContent::Load(AssetDir() / "battle");
  GameSceneParts parts;
  parts.content = &content;
  BuildScenery();
  BuildGameState(parts);
  // Needs the wallet from BuildGameState, because the coin sound is attached to the wallet's
  // object.
  BuildAudio(parts);
  BuildScreens(parts);
  BuildBattle(parts);
  BuildDefenders(parts);
  // Comes after the screens and the battle: it hangs the reload ring on the HUD root and changes
  // the layer of the castle object.
  BuildCatapult(parts);
}

}  // namespace rp

#include "app/scenes/GameScene.h"

#include "app/Assets.h"
#include "app/scenes/Scenes.h"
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
  // The app-wide object comes with every load of the scene; all but the first remove themselves.
  GameObject::Create("DoNotDestroy")->AddComponent<DoNotDestroy>();
}

void BuildScreens(GameSceneParts& parts) {
  GameObject* menu = GameObject::Create("MenuUI");
  parts.menu = menu->AddComponent<MenuUI>();
  parts.menu->MenuUIWrapper = GameObject::Create("MenuUIWrapper", menu->transform());
  parts.menu->GameUIWrapper = GameObject::Create("GameUIWrapper", menu->transform());
  // The controllers stay active; the wrappers are what the menu shows and hides.
  parts.hud = GameObject::Create("GameUI")->AddComponent<GameUI>();
  GameObject* windows = GameObject::Create("Windows");
  parts.hud->WinnerWindow = GameObject::Create("WinnerWindow", windows->transform());
  parts.hud->FailedWindow = GameObject::Create("FailedWindow", windows->transform());
  parts.hud->DeadWindow = GameObject::Create("DeadWindow", windows->transform());
}

void BuildGameScene() {
  const BattleContent content = BattleContent::Load(AssetDir() / "battle");
  GameSceneParts parts;
  parts.content = &content;
  BuildGameState(parts);
  BuildScreens(parts);
  BuildBattle(parts);
}

}  // namespace rp

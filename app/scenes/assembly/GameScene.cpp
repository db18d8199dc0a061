#include "app/scenes/assembly/GameScene.h"

#include "app/Assets.h"
#include "app/scenes/assembly/Scenes.h"
#include "app/scenes/models/Scenery.h"
#include "app/scenes/screens/ScreenBuilders.h"
#include "app/scenes/screens/ScreenKit.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiWindow.h"
#include "game/state/DoNotDestroy.h"
#include "game/state/PlayerData.h"
#include "game/state/TimeLastSession.h"
#include "game/state/Wallet.h"
#include "ui/TextSize.h"

namespace rp {

void BuildGameState(GameSceneParts& parts) {
  GameObject* state = GameObject::Create("GameState");
  parts.wallet = state->AddComponent<Wallet>();
  parts.playerData = state->AddComponent<PlayerData>();
  state->AddComponent<TimeLastSession>();

  // The app-wide object comes with every load of the scene; all but the first remove themselves. Its
  // exit window lives on its own canvas under it, so it survives the reloads with it.
  ScreenKit kit;
  Canvas* canvas = kit.ui().canvas("DoNotDestroy", 100);
  // Its buttons click with their own source.
  auto* click =
      canvas->gameObject()->AddComponent<AudioSource>(AudioClip::Load(AssetDir() / "sounds" / "click.wav"));
  click->playOnAwake = false;
  auto* keeper = canvas->gameObject()->AddComponent<DoNotDestroy>();
  ScreenKit::Dialog exit =
      kit.dialog(canvas, "ExitWindow", {940.0f, 520.0f}, "Leave the game?", palette::kRed);
  kit.label(exit.panel, "Your castle will wait for you.", {Anchor::Center, {0.0f, 40.0f}, {820.0f, 80.0f}},
            46.0f);
  kit.button(exit.panel, "Stay", {Anchor::Bottom, {-210.0f, 44.0f}, {360.0f, 132.0f}}, "Stay",
             palette::kGreen, Call(keeper, &DoNotDestroy::closeExit));
  kit.button(exit.panel, "Quit", {Anchor::Bottom, {210.0f, 44.0f}, {360.0f, 132.0f}}, "Quit", palette::kRed,
             Call(keeper, &DoNotDestroy::exitGame));
  keeper->exitUI = exit.window;
}

void BuildGameScene() {
  TextSize::Apply(Engine::Current());
  const BattleContent content = BattleContent::Load(AssetDir() / "battle");
  GameSceneParts parts;
  parts.content = &content;
  BuildScenery();
  BuildGameState(parts);
  BuildAudio(parts);
  BuildScreens(parts);
  BuildBattle(parts);
  BuildDefenders(parts);
  BuildCatapult(parts);
  BuildBoosts(parts);
  BuildResearch(parts);
  BuildTowers(parts);
  BuildUpgradeScreens(parts);
  BuildLoot(parts);
  // Over the field's buttons, so that the open panel is not crossed by them.
  BuildSpells(parts);
  BuildVideoCard();
  BuildSaveNotice();
  BuildTutorial(parts);
#ifdef RP_DEV_BUILD
  BuildDeveloperAids();
#endif
  WidenTouchTargets();
}

}  // namespace rp

// The screens: loading the game scene to the menu (every level is a new load), laying out and drawing
// the HUD of a level in play, and whole levels played through the buttons by the autoplayer.
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/AutoPlayer.h"
#include "app/HeadlessPlay.h"
#include "app/scenes/assembly/Scenes.h"
#include "engine/Engine.h"
#include "engine/ui/UiSystem.h"

namespace rp {
namespace {

EngineOptions Headless() {
  EngineOptions o;
  o.headless = true;
  return o;
}

void BM_GameSceneToMenu(benchmark::State& state) {
  Engine engine(Headless());
  Debug::SetPrintLevel(LogLevel::Error);
  RegisterScenes(engine.scenes());
  engine.scenes().loadNow(kGameScene);  // the drawn icons and shapes are kept for the run
  for (auto _ : state) {
    engine.scenes().loadNow(kGameScene);
    engine.step(HeadlessPlay::kFrame);  // every object has started: the menu is up
  }
}
BENCHMARK(BM_GameSceneToMenu)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_HudLayoutInPlay(benchmark::State& state) {
  Engine engine(Headless());
  Debug::SetPrintLevel(LogLevel::Error);
  HeadlessPlay play(engine);
  play.start();
  for (int i = 0; i < 120; ++i) play.step();
  UiSystem& ui = engine.system<UiSystem>();
  for (auto _ : state) ui.onRender();
}
BENCHMARK(BM_HudLayoutInPlay)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_AutoplayFiveLevels(benchmark::State& state) {
  double ratio = 0.0;
  double gameSeconds = 0.0;
  for (auto _ : state) {
    Engine engine(Headless());
    Debug::SetPrintLevel(LogLevel::Error);
    RegisterScenes(engine.scenes());
    engine.scenes().loadNow(kBootScene);
    AutoPlayer player(engine);
    const auto wall0 = std::chrono::steady_clock::now();
    while (player.results().size() < 5 && !player.stuck() && engine.clock().time < 3000.0) {
      player.beforeFrame();
      engine.step(HeadlessPlay::kFrame);
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    gameSeconds = engine.clock().time;
    ratio = wall > 0 ? gameSeconds / wall : 0.0;
  }
  state.counters["x_real_time"] = ratio;
  state.counters["game_seconds"] = gameSeconds;
}
BENCHMARK(BM_AutoplayFiveLevels)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace rp

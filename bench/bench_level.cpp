// A level under stress: 300 enemies and 5 bosses walking to the castle through the real game scene
// (with the defenders a fresh install owns, or with every slot bought), and a whole first level played
// headless.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "app/Assets.h"
#include "app/HeadlessPlay.h"
#include "app/scenes/content/DefenderContent.h"
#include "engine/Engine.h"
#include "game/battle/Boss.h"
#include "game/battle/Enemy.h"
#include "game/battle/MainBuild.h"
#include "game/battle/QuestManager.h"
#include "game/defenders/DamageProjectile.h"
#include "game/upgrades/ArcherCoreUpgrade.h"
#include "game/upgrades/WarriorsCoreUpgrade.h"
#include "services/save/SaveKeys.h"

namespace rp {
namespace {

constexpr int kEnemies = 300;
constexpr int kBosses = 5;

// The game scene with play started and the director's own spawning stopped, so that the benchmark
// decides how many units walk.
struct StressLevel {
  explicit StressLevel(bool everySlot = false) : engine(options()), play(engine) {
    Debug::SetPrintLevel(LogLevel::Error);
    if (everySlot) buyEverySlot();
    play.start();
    QuestManager& director = *QuestManager::Instance;
    director.StopAllCoroutines();
    // The castle must outlast the benchmark: attackers still die on it and are replaced.
    MainBuild::Instance->health = MainBuild::Instance->totalHealth = 1 << 30;
    for (const Quest& q : director._quest) {
      for (const auto& g : q.WavePrefabs) groups.push_back(g.get());
      if (q.BossPrefab) boss = q.BossPrefab->gameObject();
    }
  }

  static EngineOptions options() {
    EngineOptions o;
    o.headless = true;
    return o;
  }

  // Every defender of the authored lines on the field (the store is the engine's own, in memory).
  static void buyEverySlot() {
    const DefenderContent content = DefenderContent::Load(AssetDir() / "defenders");
    for (const auto* line : {&content.sword, &content.spear})
      for (const auto& unit : line->units) PlayerPrefs::SetInt(keys::Key(keys::kWarriorEnable, unit.id), 1);
    for (const auto& unit : content.archers.units)
      PlayerPrefs::SetInt(keys::Key(keys::kArcherEnable, unit.id), 1);
  }

  // Tops the field up to its numbers, spread over the far half of it.
  void refill() {
    int enemies = 0;
    for (Enemy* e : FindObjectsOfType<Enemy>()) enemies += e->isdead ? 0 : 1;
    int bosses = 0;
    for (Boss* b : FindObjectsOfType<Boss>()) bosses += b->isdead ? 0 : 1;
    while (enemies < kEnemies) {
      const GameObject* g = groups[next++ % groups.size()];
      const Vector3 at(10.0f + static_cast<float>(next % 20), -0.8f,
                       9.0f + static_cast<float>((next * 7) % 24));
      GameObject* copy = Instantiate(g, at, math::Identity());
      enemies += static_cast<int>(copy->GetComponentsInChildren<Enemy>().size());
    }
    for (; bosses < kBosses && boss != nullptr; ++bosses)
      Instantiate(boss, Vector3(30.0f, -0.8f, 10.0f + 5.0f * static_cast<float>(bosses)), math::Identity());
  }

  Engine engine;
  HeadlessPlay play;
  std::vector<const GameObject*> groups;
  const GameObject* boss = nullptr;
  std::size_t next = 0;
};

void BM_LevelFrame300Enemies5Bosses(benchmark::State& state) {
  StressLevel level;
  level.refill();
  for (int i = 0; i < 60; ++i) level.play.step();  // everyone has started walking
  int frame = 0;
  for (auto _ : state) {
    if (++frame % 30 == 0) level.refill();
    level.play.step();
  }
  state.counters["enemies"] = static_cast<double>(FindObjectsOfType<Enemy>().size());
}
BENCHMARK(BM_LevelFrame300Enemies5Bosses)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The same with every slot bought: 26 defenders striking, throwing and shooting into the crowd, brought
// back to their numbers twice a second (as a healing tower would) so that the fight never stops.
void BM_LevelFrame300Enemies5BossesEveryDefender(benchmark::State& state) {
  StressLevel level(true);
  level.refill();
  for (int i = 0; i < 60; ++i) level.play.step();
  int frame = 0;
  double inFlight = 0.0;
  int samples = 0;
  for (auto _ : state) {
    if (++frame % 30 == 0) {
      level.refill();
      for (WarriorsCoreUpgrade* line : FindObjectsOfType<WarriorsCoreUpgrade>()) line->CheckWarriors();
      for (ArcherCoreUpgrade* line : FindObjectsOfType<ArcherCoreUpgrade>()) line->CheckArchers();
      // Sampled now and then: a search of the whole scene is not what is measured.
      inFlight += static_cast<double>(FindObjectsOfType<DamageProjectile>().size());
      ++samples;
    }
    level.play.step();
  }
  state.counters["enemies"] = static_cast<double>(FindObjectsOfType<Enemy>().size());
  state.counters["projectiles_in_flight"] = samples > 0 ? inFlight / samples : 0.0;
}
BENCHMARK(BM_LevelFrame300Enemies5BossesEveryDefender)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_HeadlessFirstLevel(benchmark::State& state) {
  double ratio = 0.0;
  double gameSeconds = 0.0;
  for (auto _ : state) {
    EngineOptions o;
    o.headless = true;
    Engine engine(o);
    Debug::SetPrintLevel(LogLevel::Error);
    HeadlessPlay play(engine);
    play.start();
    const auto wall0 = std::chrono::steady_clock::now();
    const LevelReport report = play.playUntilEnd(600.0);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    gameSeconds = report.seconds;
    ratio = wall > 0 ? report.seconds / wall : 0.0;
  }
  state.counters["x_real_time"] = ratio;
  state.counters["game_seconds"] = gameSeconds;
}
BENCHMARK(BM_HeadlessFirstLevel)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace rp

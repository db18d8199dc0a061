// A level under siege through the real game scene: every defender slot bought, a crowd of enemies and
// five bosses kept at their numbers, and a stream of spears kept in flight into the crowd. The level is
// kept running the whole time (nothing wins it, nothing freezes it: checked every frame), and each frame
// is timed on its own so that the report has its median and its 95th percentile.
//
// Arguments: enemies on the field, spears kept in flight.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/Assets.h"
#include "app/HeadlessPlay.h"
#include "app/scenes/DefenderContent.h"
#include "engine/Engine.h"
#include "game/battle/Boss.h"
#include "game/battle/Enemy.h"
#include "game/battle/MainBuild.h"
#include "game/battle/QuestManager.h"
#include "game/defenders/DamageProjectile.h"
#include "game/defenders/LineRestore.h"
#include "game/defenders/WarriorAttack_1.h"
#include "game/state/SaveKeys.h"

namespace rp {
namespace {

constexpr int kBosses = 5;
constexpr int kWarmUpFrames = 60;
constexpr int kRefillEvery = 10;

// Keeps `wanted` spears of the spear row in the air, thrown from the row at enemies of the crowd. It
// runs inside the frame, as the defenders' own throws do.
class SpearStream : public Behaviour {
 public:
  int wanted = 0;
  std::vector<Ref<WarriorAttack_1>> throwers;
  std::vector<Ref<Enemy>>* targets = nullptr;

  void Update() override {
    std::erase_if(flying_, [](const Ref<GameObject>& s) { return !s; });
    if (throwers.empty() || targets == nullptr || targets->empty()) return;
    while (static_cast<int>(flying_.size()) < wanted) {
      WarriorAttack_1& thrower = *throwers[next_++ % throwers.size()];
      Enemy* target = (*targets)[(next_ * 7919) % targets->size()].get();
      if (target == nullptr || target->isdead || !thrower.projectiles) return;
      const Vector3 from = thrower.spawnPosition ? thrower.spawnPosition->position()
                                                 : thrower.transform()->position() + Vector3(0, 1.5f, 0);
      DamageProjectile::Launch(*thrower.projectiles, from, *target->gameObject(), 1, thrower.speed);
      // Launch copies the template: the world still knows which object the copy is.
      const Transform* shot =
          static_cast<const Transform*>(Engine::Current().world().copyOf(*thrower.projectiles->transform()));
      if (shot == nullptr) return;
      flying_.emplace_back(shot->gameObject());
    }
  }
  std::size_t inFlight() const { return flying_.size(); }

 private:
  std::vector<Ref<GameObject>> flying_;
  std::size_t next_ = 0;
};

// The game scene with play started, every slot bought and the director's own spawning stopped, so that
// the benchmark decides how many units walk.
struct Siege {
  Siege(int enemies, int spears) : wantedEnemies(enemies), engine(Options()), play(engine) {
    Debug::SetPrintLevel(LogLevel::Error);
    BuyEverySlot();
    play.start();
    QuestManager& director = *QuestManager::Instance;
    director.StopAllCoroutines();
    // The castle must outlast the benchmark: attackers still die on it and are replaced.
    MainBuild::Instance->health = MainBuild::Instance->totalHealth = 1 << 30;
    for (const Quest& q : director._quest) {
      for (const auto& g : q.WavePrefabs) groups.push_back(g.get());
      if (q.BossPrefab) boss = q.BossPrefab->gameObject();
    }
    auto* stream = GameObject::Create("SpearStream")->AddComponent<SpearStream>();
    stream->wanted = spears;
    stream->targets = &alive;
    for (WarriorAttack_1* w : FindObjectsOfType<WarriorAttack_1>())
      if (w->projectiles) stream->throwers.emplace_back(w);
    this->stream = stream;
  }

  // As the headless game plays: nothing shows the screen UI, so it is not laid out.
  static EngineOptions Options() {
    EngineOptions o;
    o.headless = true;
    o.screenLayer = false;
    return o;
  }

  // Every defender of the authored lines on the field (the store is the engine's own, in memory).
  static void BuyEverySlot() {
    const DefenderContent content = DefenderContent::Load(AssetDir() / "defenders");
    for (const auto* line : {&content.sword, &content.spear})
      for (const auto& unit : line->units) PlayerPrefs::SetInt(keys::Key(keys::kWarriorEnable, unit.id), 1);
    for (const auto& unit : content.archers.units)
      PlayerPrefs::SetInt(keys::Key(keys::kArcherEnable, unit.id), 1);
  }

  // Tops the field up to its numbers, spread over the far half of it. The director is told of every
  // enemy added, so that the kills never add up to a win.
  void refill() {
    std::erase_if(alive, [](const Ref<Enemy>& e) { return !e || e->isdead; });
    std::erase_if(bosses, [](const Ref<Boss>& b) { return !b || b->isdead; });
    while (static_cast<int>(alive.size()) < wantedEnemies) {
      const GameObject* g = groups[next++ % groups.size()];
      const Vector3 at(10.0f + static_cast<float>(next % 20), -0.8f,
                       9.0f + static_cast<float>((next * 7) % 24));
      GameObject* copy = Instantiate(g, at, math::Identity());
      for (Enemy* e : copy->GetComponentsInChildren<Enemy>()) alive.emplace_back(e);
      QuestManager::Instance->totalEnemies += static_cast<int>(copy->GetComponentsInChildren<Enemy>().size());
    }
    while (boss != nullptr && static_cast<int>(bosses.size()) < kBosses) {
      const float z = 10.0f + 5.0f * static_cast<float>(bosses.size());
      GameObject* copy = Instantiate(boss, Vector3(30.0f, -0.8f, z), math::Identity());
      bosses.emplace_back(copy->GetComponent<Boss>());
    }
    // As a healing tower would, now and then: the fight in front of the castle never stops.
    if (++refills % 6 == 0) LineRestore::CheckAll();
  }

  // The level is still being played: not won, not lost, game time running.
  static bool Running() {
    return Time::timeScale() > 0.0f && !QuestManager::isWinner && !MainBuild::Isdead &&
           QuestManager::Instance && !QuestManager::Instance->phase3;
  }

  int wantedEnemies;
  Engine engine;
  HeadlessPlay play;
  std::vector<const GameObject*> groups;
  const GameObject* boss = nullptr;
  std::vector<Ref<Enemy>> alive;
  std::vector<Ref<Boss>> bosses;
  Ref<SpearStream> stream;
  std::size_t next = 0;
  int refills = 0;
};

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5)];
}

void BM_SiegeFrame(benchmark::State& state) {
  Siege siege(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (int i = 0; i < kWarmUpFrames; ++i) {
    if (i % kRefillEvery == 0) siege.refill();
    siege.play.step();
  }
  std::vector<double> frames;
  double enemies = 0.0;
  double inFlight = 0.0;
  int frame = 0;
  for (auto _ : state) {
    if (++frame % kRefillEvery == 0) {
      siege.refill();
      enemies += static_cast<double>(siege.alive.size());
      inFlight += static_cast<double>(siege.stream->inFlight());
    }
    const auto t0 = std::chrono::steady_clock::now();
    siege.play.step();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.SetIterationTime(seconds);
    frames.push_back(seconds * 1e3);
    if (!Siege::Running()) {
      state.SkipWithError("the level stopped running (won, lost or frozen)");
      return;
    }
  }
  const double samples = std::max(1, frame / kRefillEvery);
  state.counters["p50_ms"] = Percentile(frames, 0.5);
  state.counters["p95_ms"] = Percentile(frames, 0.95);
  state.counters["enemies"] = enemies / samples;
  state.counters["spears_in_flight"] = inFlight / samples;
  state.counters["objects"] = static_cast<double>(siege.engine.world().objectCount());
}
BENCHMARK(BM_SiegeFrame)
    ->ArgNames({"enemies", "spears"})
    ->Args({300, 100})
    ->Args({300, 0})
    ->Args({100, 100})
    ->Args({1000, 100})
    ->Args({1000, 0})
    ->Args({3000, 100})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(2.0);

}  // namespace
}  // namespace rp

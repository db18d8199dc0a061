// The engine core's costs: the settings store's reads and writes, and one frame of many behaviours.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>

#include "engine/Engine.h"
#include "engine/store/SettingsStore.h"

namespace rp {
namespace {

// The random number keeps runs from sharing a directory. The caller has to remove it.
std::filesystem::path FreshDir() {
  auto dir =
      std::filesystem::temp_directory_path() / ("ramparto-bench-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(dir);
  return dir;
}

void BM_StoreSetFloat(benchmark::State& state) {
  // The inner block destroys the store before the directory is removed, so its database file is no
  // longer in use by then. The other store benchmarks follow the same order.
  const auto dir = FreshDir();
  {
    SettingsStore store(dir / "settings.db");
    float money = 0.0f;
    for (auto _ : state) {
      // A new value each time, so no write repeats the one before.
      money += 1.0f;
      store.setFloat("_money", money);
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoreSetFloat)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("p95", [](const std::vector<double>& v) {
      std::vector<double> s(v);
      std::sort(s.begin(), s.end());
      // Works on the repetitions' results, not on single writes. With five of them the index is
      // 0.95 * 4 = 3.8, cut to 3: the fourth smallest.
      return s[static_cast<std::size_t>(0.95 * static_cast<double>(s.size() - 1))];
    });

void BM_StoreGetInt(benchmark::State& state) {
  const auto dir = FreshDir();
  {
    SettingsStore store(dir / "settings.db");
    // The key read below is one of these 200, so the lookup finds a value.
    for (int i = 0; i < 200; ++i) store.setInt("warriorLevel" + std::to_string(i), i);
    const std::string key = "warriorLevel117";
    // Without DoNotOptimize the compiler could drop a read whose result is unused.
    for (auto _ : state) benchmark::DoNotOptimize(store.getInt(key));
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoreGetInt)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_StoreCheckpoint(benchmark::State& state) {
  const auto dir = FreshDir();
  {
    SettingsStore store(dir / "settings.db");
    for (auto _ : state) {
      // The 50 writes give the checkpoint something to work on and stay out of the measured time.
      state.PauseTiming();
      for (int i = 0; i < 50; ++i) store.setInt("k" + std::to_string(i), i);
      state.ResumeTiming();
      store.checkpoint();
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoreCheckpoint)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// A behaviour that does a little work every frame and keeps a routine waiting.
class Ticker : public Behaviour {
 public:
  float accumulated = 0.0f;
  void Start() override { StartCoroutine(Wait()); }
  void Update() override { accumulated += Time::deltaTime(); }
  Routine Wait() {
    // Never ends, so each behaviour has a routine waiting throughout. At 60 frames a second it
    // wakes about every 30 frames.
    for (;;) co_await WaitForSeconds(0.5f);
  }
};

void BM_FrameOf1000Behaviours(benchmark::State& state) {
  Debug::SetPrintLevel(LogLevel::Warning);
  Engine engine;
  for (int i = 0; i < 1000; ++i) GameObject::Create("ticker")->AddComponent<Ticker>();
  // One step outside the timing takes the Start calls and the first run of the routines.
  engine.step(1.0f / 60.0f);
  for (auto _ : state) engine.step(1.0f / 60.0f);
  state.counters["behaviours"] = static_cast<double>(engine.world().behaviourCount());
}
BENCHMARK(BM_FrameOf1000Behaviours)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rp

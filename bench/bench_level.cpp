// A level under siege through the real game scene (bench/support/SiegeLevel): every defender slot
// bought, a crowd of enemies and five bosses kept at their numbers and a stream of spears kept in flight.
// The level is kept running the whole time (checked every frame), and each frame is timed on its own so
// that the report has its median and its 95th percentile. Only the frame is timed; topping the crowd up
// is not.
//
// Arguments: enemies on the field, spears kept in flight.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/support/SiegeLevel.h"
#include "engine/Engine.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/PhysicsWorld.h"

namespace rp {
namespace {

constexpr int kWarmUpFrames = 60;
constexpr int kRefillEvery = 10;

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5)];
}

void BM_SiegeFrame(benchmark::State& state) {
  Engine engine(SiegeLevel::HeadlessOptions());
  SiegeLevel siege(engine, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (int i = 0; i < kWarmUpFrames; ++i) {
    if (i % kRefillEvery == 0) siege.refill();
    siege.step();
  }
  std::vector<double> frames;
  double enemies = 0.0;
  double inFlight = 0.0;
  int samples = 0;
  for (auto _ : state) {
    if (frames.size() % kRefillEvery == 0) {
      siege.refill();
      enemies += static_cast<double>(siege.enemiesAlive());
      inFlight += static_cast<double>(siege.spearsInFlight());
      ++samples;
    }
    const auto t0 = std::chrono::steady_clock::now();
    siege.step();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.SetIterationTime(seconds);
    frames.push_back(seconds * 1e3);
    if (!SiegeLevel::Running()) {
      state.SkipWithError("the level stopped running (won, lost or frozen)");
      return;
    }
  }
  state.counters["p50_ms"] = Percentile(frames, 0.5);
  state.counters["p95_ms"] = Percentile(frames, 0.95);
  state.counters["enemies"] = enemies / std::max(1, samples);
  state.counters["spears_in_flight"] = inFlight / std::max(1, samples);
  state.counters["objects"] = static_cast<double>(engine.world().objectCount());
  state.counters["volumes"] = static_cast<double>(engine.system<PhysicsWorld>().objectCount());
  state.counters["agents"] = static_cast<double>(engine.system<NavigationSystem>().agentCount());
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
    ->UseManualTime();

}  // namespace
}  // namespace rp

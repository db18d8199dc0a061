// Costs of a frame of animated units, of particle effects and of tweens.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/particles/ParticleCollisionQuery.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleWorld.h"
#include "engine/tween/Tween.h"

namespace rp {
namespace {

// Every benchmark here advances the engine by this fixed amount, so the simulated motion does not
// depend on how fast the machine runs.
constexpr float kFrame = 1.0f / 60.0f;

// The track names match the six parts that BM_AnimatedUnitsFrame creates, so a part renamed in one
// place must be renamed in the other. The run state has a track for all six, the attack state for
// ArmR alone.
std::shared_ptr<const AnimatorController> runController() {
  return AnimatorController::Builder()
      .state("run0", 0.6f, true)
      .track("LegL", AnimationTrack::rotX(-30, 30))
      .track("LegR", AnimationTrack::rotX(30, -30))
      .track("ArmL", AnimationTrack::rotX(20, -20))
      .track("ArmR", AnimationTrack::rotX(-20, 20))
      .track("Body",
             AnimationTrack::position({{0.0f, Vector3(0)}, {0.5f, Vector3(0, 0.05f, 0)}, {1.0f, Vector3(0)}}))
      .track("Head", AnimationTrack::rotY(-5, 5))
      .state("attack0", 0.5f)
      .track("ArmR", AnimationTrack::rotX(0, -100))
      .event(0.4f, "Hit")
      .atEnd("run0")
      .anyState()
      .onTrigger("attack0", "attack0")
      .build();
}

// Units of six animated parts running, one in ten striking every frame.
void BM_AnimatedUnitsFrame(benchmark::State& state) {
  Debug::SetPrintLevel(LogLevel::Warning);
  Engine engine;
  // Built once and shared by all the units, so building it is no part of the cost per unit.
  auto controller = runController();
  std::vector<Animator*> animators;
  for (int i = 0; i < state.range(0); ++i) {
    GameObject* unit = GameObject::Create("enemy");
    // Body is a child of the unit and the other five parts are children of Body, so Body's
    // movement carries them with it.
    GameObject* body = GameObject::Create("Body", unit->transform());
    for (const char* part : {"LegL", "LegR", "ArmL", "ArmR", "Head"})
      GameObject::Create(part, body->transform());
    animators.push_back(unit->AddComponent<Animator>(controller));
  }
  // A first step before the timed loop keeps the units' start-up work out of the measurement.
  engine.step(kFrame);
  std::size_t frame = 0;
  for (auto _ : state) {
    // The starting index moves on by one each frame: with 100 units, frame 0 triggers units 0, 10
    // and so on to 90, frame 1 triggers 1, 11 and so on to 91, and frame 10 is back at unit 0.
    for (std::size_t i = frame % 10; i < animators.size(); i += 10) animators[i]->SetTrigger("attack0");
    engine.step(kFrame);
    ++frame;
  }
  state.counters["units"] = static_cast<double>(animators.size());
}
BENCHMARK(BM_AnimatedUnitsFrame)
    ->Arg(100)
    ->Arg(500)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// A collision side that never hits: what the particle side itself costs per cast.
class OpenSky : public ParticleCollisionQuery {
 public:
  // Leaves the hit unwritten, so it means something to the caller only after a true result.
  bool segmentCast(const Vector3&, const Vector3&, float, std::uint32_t, bool, ParticleHit&) override {
    return false;
  }
};

// Fifty fire emitters of about a hundred live particles each, with or without collision casts.
void BM_ParticleEffectsFrame(benchmark::State& state) {
  Debug::SetPrintLevel(LogLevel::Warning);
  Engine engine;
  OpenSky sky;
  engine.system<ParticleWorld>().setCollisionQuery(&sky);
  for (int i = 0; i < 50; ++i) {
    GameObject* go = GameObject::Create("fire");
    // Kept inactive until the settings and position below are in place, so that the effect does
    // not start with its defaults.
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.startLifetime = 1.0f;
    ps->main.simulationSpace = ParticleSystem::SimulationSpace::World;
    ps->main.gravityModifier = -0.2f;
    // At 100 particles a second, each living one second, an emitter settles at about 100 live
    // ones, and the fifty together at about 5000.
    ps->emission.rateOverTime = 100.0f;
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.size = FloatCurve::Linear(1.0f, 0.2f);
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.color =
        ColorGradient{{0.0f, Color{1, 0.8f, 0.2f, 1}}, {1.0f, Color{1, 0.1f, 0, 0}}};
    // The two runs differ in this flag alone, as the query is installed for both.
    ps->collision.enabled = state.range(0) != 0;
    go->transform()->setPosition(Vector3(static_cast<float>(i), 0, 10));
    go->SetActive(true);
  }
  // Ninety steps make 1.5 seconds, longer than the one second lifetime, so particles already die
  // as fast as they are born when timing starts.
  for (int i = 0; i < 90; ++i) engine.step(kFrame);
  for (auto _ : state) engine.step(kFrame);
  state.counters["particles"] = static_cast<double>(engine.system<ParticleWorld>().liveParticleCount());
}
BENCHMARK(BM_ParticleEffectsFrame)
    ->Arg(0)
    ->Arg(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// A thousand elastic scale tweens running at once.
void BM_TweensFrame(benchmark::State& state) {
  Debug::SetPrintLevel(LogLevel::Warning);
  Engine engine;
  std::vector<Transform*> targets;
  for (int i = 0; i < 1000; ++i) targets.push_back(GameObject::Create("marker")->transform());
  for (auto _ : state) {
    // Resetting the scales and starting the tweens stays outside the clock; only the step that
    // advances them is timed.
    state.PauseTiming();
    for (Transform* t : targets) {
      t->setLocalScale(Vector3(0.0f));
      // The duration is far longer than one frame, so these tweens are still running when the
      // timed step ends.
      Tween::Scale(t, Vector3(1.5f), 1000.0f, Ease::ElasticOut);
    }
    state.ResumeTiming();
    engine.step(kFrame);
  }
}
BENCHMARK(BM_TweensFrame)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rp

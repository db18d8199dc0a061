// The cost of a battle's physics and navigation: walking enemies with contact volumes, flying
// projectiles that sphere-cast every step, and the crowd steering them all.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshGround.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace rp {
namespace {

constexpr float kGround = -0.8f;
constexpr float kStep = 0.02f;

// Walks to a random point of the field, and on to another once there.
class Wanderer : public Behaviour {
 public:
  void Start() override { agent_ = GetComponent<NavMeshAgent>(); }
  void Update() override {
    if (agent_->pathPending() || agent_->hasPath()) return;
    agent_->SetDestination({Random::Range(-14.0f, 34.0f), kGround, Random::Range(8.0f, 34.0f)});
  }

 private:
  NavMeshAgent* agent_ = nullptr;
};

// A spear: thrown from the defenders' line toward the field, hit-tested with one sphere cast per step.
class Spear : public Behaviour {
 public:
  int mask = 0;
  int hits = 0;
  float flown = 0.0f;
  void Start() override {
    body_ = GetComponent<Rigidbody>();
    throwAgain();
  }
  void FixedUpdate() override {
    const Vector3 v = body_->velocity();
    flown += Time::deltaTime();
    RaycastHit hit;
    const Vector3 dir = v + Physics::gravity() * Time::deltaTime();
    if (Physics::SphereCast(transform()->position(), 0.1f, dir, hit, glm::length(v) * Time::deltaTime(),
                            mask)) {
      ++hits;
      throwAgain();
    } else if (flown > 1.5f || transform()->position().y < kGround - 1.0f) {
      throwAgain();
    }
  }

 private:
  void throwAgain() {
    flown = 0.0f;
    transform()->setPosition({-12.0f, 1.0f, Random::Range(8.0f, 34.0f)});
    body_->setVelocity({Random::Range(15.0f, 30.0f), 3.0f, Random::Range(-2.0f, 2.0f)});
  }
  Rigidbody* body_ = nullptr;
};

struct Battle {
  explicit Battle(int agents, float crowdRate, bool bodies = true) {
    Debug::SetPrintLevel(LogLevel::Warning);
    const int enemy = LayerMask::Define("Enemy");
    // Units' volumes have nothing to say to the ground they stand in.
    const int ground = LayerMask::Define("Ground");
    Physics::IgnoreLayerCollision(enemy, ground);
    GameObject* field = GameObject::Create("field");
    field->setLayer(ground);
    field->transform()->setPosition({10, kGround - 0.5f, 21});
    field->AddComponent<BoxCollider>()->size = {50, 1, 28};
    field->AddComponent<NavMeshGround>();
    NavMesh::settings().crowdRate = crowdRate;
    NavMesh::Build();
    for (int i = 0; i < agents; ++i) {
      GameObject* go = GameObject::Create("enemy");
      go->setLayer(enemy);
      go->transform()->setPosition({Random::Range(-14.0f, 34.0f), kGround, Random::Range(8.0f, 34.0f)});
      if (bodies) {
        auto* volume = go->AddComponent<BoxCollider>();
        volume->isTrigger = true;
        volume->size = {0.8f, 2.0f, 0.8f};
        volume->center = {0, 1, 0};
      }
      auto* agent = go->AddComponent<NavMeshAgent>();
      agent->speed = 2.0f;
      agent->radius = 0.4f;
      go->AddComponent<Wanderer>();
    }
    // The warriors' reach volumes in front of the castle.
    for (int i = 0; i < 20; ++i) {
      GameObject* go = GameObject::Create("warrior");
      go->transform()->setPosition(
          {-10.0f + static_cast<float>(i / 10) * 2.0f, kGround, 8.0f + static_cast<float>(i % 10) * 2.8f});
      auto* reach = go->AddComponent<BoxCollider>();
      reach->isTrigger = true;
      reach->size = {3, 2, 3};
      go->AddComponent<CapsuleCollider>()->center = {0, 1, 0};
    }
    for (int i = 0; i < (bodies ? 100 : 0); ++i) {
      GameObject* go = GameObject::Create("spear");
      go->AddComponent<SphereCollider>()->radius = 0.1f;
      go->AddComponent<Rigidbody>();
      go->AddComponent<Spear>()->mask = 1 << enemy;
    }
    for (int i = 0; i < 100; ++i) engine.step(kStep);  // everyone under way
  }
  Engine engine;
};

std::vector<double> Sorted(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v;
}
double P95(const std::vector<double>& v) {
  const auto s = Sorted(v);
  return s[static_cast<std::size_t>(0.95 * static_cast<double>(s.size() - 1))];
}

// One 0.02 s frame: one fixed step (projectiles' casts, the physics step, contacts) and one crowd steer.
void BM_StepWithCrowdEveryStep(benchmark::State& state) {
  Battle battle(static_cast<int>(state.range(0)), 1.0f / kStep);
  const auto steersBefore = battle.engine.system<NavigationSystem>().steerCount();
  std::int64_t frames = 0;
  for (auto _ : state) {
    battle.engine.step(kStep);
    ++frames;
  }
  const auto steers = battle.engine.system<NavigationSystem>().steerCount() - steersBefore;
  state.counters["steers_per_frame"] =
      static_cast<double>(steers) / static_cast<double>(std::max<std::int64_t>(1, frames));
}
BENCHMARK(BM_StepWithCrowdEveryStep)
    ->Arg(100)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("p95", P95)
    ->Unit(benchmark::kMillisecond);

// The same at the game's setting: the crowd steers at 30 Hz and positions are interpolated.
void BM_StepWithCrowdAt30Hz(benchmark::State& state) {
  Battle battle(static_cast<int>(state.range(0)), 30.0f);
  for (auto _ : state) battle.engine.step(kStep);
}
BENCHMARK(BM_StepWithCrowdAt30Hz)
    ->Arg(100)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("p95", P95)
    ->Unit(benchmark::kMillisecond);

// Physics alone: the same scene with the crowd halted.
void BM_PhysicsStepOnly(benchmark::State& state) {
  Battle battle(static_cast<int>(state.range(0)), 30.0f);
  for (NavMeshAgent* agent : FindObjectsOfType<NavMeshAgent>()) agent->setEnabled(false);
  battle.engine.step(kStep);
  for (auto _ : state) battle.engine.step(kStep);
}
BENCHMARK(BM_PhysicsStepOnly)
    ->Arg(100)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// The crowd alone: agents with no volumes and no projectiles, one steer per frame.
void BM_CrowdSteerOnly(benchmark::State& state) {
  Battle battle(static_cast<int>(state.range(0)), 1.0f / kStep, false);
  for (auto _ : state) battle.engine.step(kStep);
}
BENCHMARK(BM_CrowdSteerOnly)
    ->Arg(100)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// Building the level's navigation mesh at scene load.
void BM_BuildFieldMesh(benchmark::State& state) {
  Debug::SetPrintLevel(LogLevel::Warning);
  Engine engine;
  GameObject* field = GameObject::Create("field");
  field->transform()->setPosition({10, kGround - 0.5f, 21});
  field->AddComponent<BoxCollider>()->size = {50, 1, 28};
  field->AddComponent<NavMeshGround>();
  for (auto _ : state) benchmark::DoNotOptimize(NavMesh::Build());
}
BENCHMARK(BM_BuildFieldMesh)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rp

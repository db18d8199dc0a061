// The floor under the siege frame: the same work done straight on the libraries, with none of the
// engine around them. A Bullet broadphase holds a trigger volume per walking unit and the defenders'
// volumes; a DetourCrowd steers the units to the castle; a stream of spears sphere-casts through the
// broadphase. Steps at the game's rates: 60 frames, 50 physics steps and 30 crowd steers a second.
// bench/run divides the siege frame by this one.
//
// Arguments: enemies (plus the siege's five bosses), spears kept in flight.
#include <benchmark/benchmark.h>

#include <DetourCrowd.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <vector>

#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshBuilder.h"

namespace rp {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kFixedStep = 0.02f;
constexpr float kCrowdStep = 1.0f / 30.0f;
constexpr float kGround = -0.8f;
constexpr int kBosses = 5;
constexpr int kStaticVolumes = 45;  // defenders' bodies and reaches, the castle, the field
constexpr short kUnitGroup = 2;
constexpr short kOtherGroup = 4;

struct CrowdDeleter {
  void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

// Units do not touch each other, as the game's enemy layer ignores itself.
struct UnitFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    return !(a->m_collisionFilterGroup == kUnitGroup && b->m_collisionFilterGroup == kUnitGroup);
  }
};

struct Spear {
  btVector3 position;
  btVector3 velocity;
  float flown = 0.0f;
};

struct BareSiege {
  BareSiege(int enemies, int spears) : random(7) {
    ColliderShape ground;
    ground.type = ColliderShape::Type::Box;
    ground.center = Vector3(10.0f, kGround - 0.25f, 21.0f);
    ground.halfExtents = Vector3(25.0f, 0.25f, 14.0f);
    NavMeshBuildSettings settings;
    mesh = NavMeshBuilder::Build({ground}, {}, settings);
    crowd.reset(dtAllocCrowd());
    crowd->init(enemies + kBosses + 16, settings.maxAgentRadius, mesh.get());
    dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(0);
    avoidance.velBias = 0.5f;
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 1;
    crowd->setObstacleAvoidanceParams(0, &avoidance);
    pairs.setOverlapFilterCallback(&filter);
    for (int i = 0; i < enemies + kBosses; ++i) addUnit(i >= enemies);
    for (int i = 0; i < kStaticVolumes; ++i) {
      const btVector3 c(-12.0f + static_cast<float>(i % 5) * 1.5f, 0.2f,
                        8.0f + static_cast<float>(i / 5) * 3.0f);
      broadphase.createProxy(c - btVector3(1.5f, 1, 1.5f), c + btVector3(1.5f, 1, 1.5f), BOX_SHAPE_PROXYTYPE,
                             nullptr, kOtherGroup, -1, nullptr);
    }
    flying.resize(static_cast<std::size_t>(spears));
    for (Spear& s : flying) throwSpear(s);
  }

  void addUnit(bool boss) {
    dtCrowdAgentParams p{};
    p.radius = boss ? 0.9f : 0.52f;
    p.height = boss ? 3.4f : 2.5f;
    p.maxAcceleration = boss ? 12.0f : 20.0f;
    p.maxSpeed = 4.5f;
    p.collisionQueryRange = p.radius * NavMeshBuildSettings().neighbourRange;
    p.pathOptimizationRange = p.radius * 20.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    const float at[3] = {uniform(10.0f, 30.0f), kGround, uniform(9.0f, 33.0f)};
    const int idx = crowd->addAgent(at, &p);
    units.push_back(
        {idx, broadphase.createProxy(btVector3(at[0], at[1], at[2]), btVector3(at[0], at[1], at[2]),
                                     CAPSULE_SHAPE_PROXYTYPE, nullptr, kUnitGroup, -1, nullptr)});
    walk(units.back().agent);
  }

  float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); }

  void walk(int agent) {
    const float target[3] = {-14.0f, kGround, uniform(9.0f, 33.0f)};
    const float extent[3] = {2.0f, 2.0f, 2.0f};
    dtPolyRef ref = 0;
    float onMesh[3];
    crowd->getNavMeshQuery()->findNearestPoly(target, extent, crowd->getFilter(0), &ref, onMesh);
    crowd->requestMoveTarget(agent, ref, onMesh);
  }

  void throwSpear(Spear& s) {
    s.position = btVector3(-10.0f, 1.0f, uniform(8.0f, 34.0f));
    s.velocity = btVector3(uniform(15.0f, 30.0f), 3.0f, uniform(-2.0f, 2.0f));
    s.flown = 0.0f;
  }

  // Each unit's volume follows it: where the game writes the agents' positions and the volumes follow.
  void moveVolumes() {
    for (const Unit& u : units) {
      const float* p = crowd->getAgent(u.agent)->npos;
      const btVector3 c(p[0], p[1] + 1.2f, p[2]);
      broadphase.setAabb(u.volume, c - btVector3(0.65f, 1.25f, 0.65f), c + btVector3(0.65f, 1.25f, 0.65f),
                         nullptr);
    }
  }

  struct Counter : btBroadphaseAabbCallback {
    int found = 0;
    bool process(const btBroadphaseProxy*) override {
      ++found;
      return true;
    }
  };

  void fixedStep() {
    for (Spear& s : flying) {
      s.velocity += btVector3(0.0f, -9.81f * kFixedStep, 0.0f);
      const btVector3 next = s.position + s.velocity * kFixedStep;
      const btVector3 reach(0.2f, 0.2f, 0.2f);
      btVector3 lo = s.position;
      btVector3 hi = s.position;
      lo.setMin(next);
      hi.setMax(next);
      Counter hit;
      broadphase.aabbTest(lo - reach, hi + reach, hit);
      s.position = next;
      s.flown += kFixedStep;
      if (hit.found > 0 || s.flown > 1.0f || s.position.y() < kGround) throwSpear(s);
    }
    moveVolumes();
    broadphase.calculateOverlappingPairs(nullptr);
    touching = pairs.getNumOverlappingPairs();
  }

  void frame() {
    crowdClock += kFrame;
    while (crowdClock >= kCrowdStep) {
      crowd->update(kCrowdStep, nullptr);
      crowdClock -= kCrowdStep;
      for (const Unit& u : units) {
        const dtCrowdAgent* a = crowd->getAgent(u.agent);
        // At the castle: it dies there, and another walks on from the far side.
        if (a->npos[0] < -12.0f) {
          const float back[3] = {uniform(20.0f, 30.0f), kGround, uniform(9.0f, 33.0f)};
          const dtCrowdAgentParams p = a->params;
          crowd->removeAgent(u.agent);
          // The slot just freed is the first free one: the unit keeps its number.
          if (crowd->addAgent(back, &p) == u.agent) walk(u.agent);
        }
      }
    }
    fixedClock += kFrame;
    while (fixedClock >= kFixedStep) {
      fixedStep();
      fixedClock -= kFixedStep;
    }
  }

  struct Unit {
    int agent;
    btBroadphaseProxy* volume;
  };
  std::mt19937 random;
  NavMeshPtr mesh;
  std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
  btHashedOverlappingPairCache pairs;
  UnitFilter filter;
  btDbvtBroadphase broadphase{&pairs};
  std::vector<Unit> units;
  std::vector<Spear> flying;
  float crowdClock = 0.0f;
  float fixedClock = 0.0f;
  int touching = 0;
};

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5)];
}

void BM_BareSiegeFrame(benchmark::State& state) {
  BareSiege siege(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (int i = 0; i < 60; ++i) siege.frame();
  std::vector<double> frames;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    siege.frame();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.SetIterationTime(seconds);
    frames.push_back(seconds * 1e3);
  }
  state.counters["p50_ms"] = Percentile(frames, 0.5);
  state.counters["p95_ms"] = Percentile(frames, 0.95);
  state.counters["pairs"] = siege.touching;
}
BENCHMARK(BM_BareSiegeFrame)
    ->ArgNames({"enemies", "spears"})
    ->Args({100, 100})
    ->Args({300, 100})
    ->Args({1000, 100})
    ->Args({3000, 100})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

}  // namespace
}  // namespace rp

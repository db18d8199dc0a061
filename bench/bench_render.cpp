// What a battle costs the renderer: draw calls per frame of the real game scene under siege (every
// defender, 300 enemies, 5 bosses, spears in flight, the HUD) and of an empty field in play, drawn
// offscreen; and draw calls, triangles and instances for a synthetic field of 500 low-poly units and 200
// particles with its frame time drawn in software (llvmpipe through SDL's offscreen driver). Frame times
// depend heavily on the machine's cores.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "bench/support/SiegeLevel.h"
#include "engine/Engine.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/Renderer.h"

namespace rp {
namespace {

constexpr int kUnits = 500;
constexpr int kParticles = 200;

// Two hundred particles a frame in two looks, drifting so that their order changes.
class Sparks : public Behaviour {
 public:
  void Update() override {
    const float t = static_cast<float>(Time::time());
    BillboardBatch smoke;
    BillboardBatch fire;
    fire.blend = BillboardBlend::Additive;
    for (int i = 0; i < kParticles; ++i) {
      const float a = static_cast<float>(i) * 0.37f + t;
      const Vector3 p(-10.0f + static_cast<float>(i % 40) * 1.1f, 0.5f + std::fmod(a, 3.0f),
                      10.0f + std::sin(a) * 8.0f + 11.0f);
      (i % 2 == 0 ? smoke : fire).billboards.push_back({p, 0.6f, Color{1.0f, 0.7f, 0.3f, 0.7f}, a * 40.0f});
    }
    Renderer& r = Engine::Current().system<Renderer>();
    r.submitBillboards(std::move(smoke));
    r.submitBillboards(std::move(fire));
  }
};

// A battle field: ground, 500 figures of four kinds (seven parts each, shared meshes and materials),
// blob shadows under each, particles, the camera behind the castle end.
void BuildBattle() {
  auto box = MeshBuilder::Box();
  auto body = MeshBuilder::TaperedCylinder(0.5f, 0.38f, 1.0f, 7);
  auto head = MeshBuilder::Icosphere(0.5f, 1);
  auto helmet = MeshBuilder::Sphere(0.5f, 8, 4);
  auto cone = MeshBuilder::Cone(0.5f, 1.0f, 8);
  auto trousers = Material::Lit(Color::Rgb(70, 60, 56));
  auto skin = Material::Lit(Color::Rgb(236, 192, 150));
  auto steel = Material::Lit(Color::Rgb(196, 204, 214));
  const std::shared_ptr<Material> tunics[] = {
      Material::Lit(Color::Rgb(52, 104, 214)), Material::Lit(Color::Rgb(204, 48, 44)),
      Material::Lit(Color::Rgb(40, 160, 170)), Material::Lit(Color::Rgb(112, 62, 140))};

  GameObject* ground = GameObject::Create("Ground");
  ground->transform()->setPosition(Vector3(10, -0.8f, 21));
  ground->AddComponent<MeshRenderer>(MeshBuilder::Plane(80, 50, 40, 25),
                                     Material::Lit(Color::Rgb(112, 170, 78)));

  for (int i = 0; i < kUnits; ++i) {
    GameObject* unit = GameObject::Create("Unit");
    unit->transform()->setPosition(
        Vector3(-15.0f + static_cast<float>(i % 25) * 2.0f, -0.8f, 7.0f + static_cast<float>(i / 25) * 1.4f));
    unit->transform()->setEulerAngles(Vector3(0, i % 2 == 0 ? 90.0f : -90.0f, 0));
    const auto& tunic = tunics[i % 4];
    Model::AddPart(unit, "LegL", box, trousers, {-0.12f, 0.25f, 0}, {}, {0.17f, 0.5f, 0.2f});
    Model::AddPart(unit, "LegR", box, trousers, {0.12f, 0.25f, 0}, {}, {0.17f, 0.5f, 0.2f});
    MeshRenderer* b = Model::AddPart(unit, "Body", body, tunic, {0, 0.8f, 0}, {}, {0.56f, 0.62f, 0.42f});
    b->castsBlobShadow = true;
    b->blobShadowRadius = 0.5f;
    Model::AddPart(unit, "Head", head, skin, {0, 1.3f, 0}, {}, Vector3(0.36f));
    Model::AddPart(unit, "Helmet", helmet, steel, {0, 1.38f, 0}, {}, {0.4f, 0.3f, 0.4f});
    Model::AddPart(unit, "Weapon", box, steel, {0.36f, 1.0f, 0.2f}, {-35, 0, 0}, {0.06f, 0.8f, 0.1f});
    Model::AddPart(unit, "Crest", cone, tunic, {0, 1.6f, 0}, {}, {0.1f, 0.2f, 0.1f});
  }
  GameObject::Create("Sparks")->AddComponent<Sparks>();

  GameObject* eye = GameObject::Create("Main Camera");
  eye->setTag("MainCamera");
  eye->transform()->setPosition(Vector3(-44, 28, 21));
  eye->transform()->LookAt(Vector3(-1, -0.8f, 21));
  eye->AddComponent<Camera>()->fieldOfView = 46.0f;
}

void ReportStats(benchmark::State& state, const Renderer& renderer) {
  state.counters["drawCalls"] = renderer.stats().drawCalls;
  state.counters["triangles"] = renderer.stats().triangles;
  state.counters["instances"] = renderer.stats().instances;
}

// One whole frame (game step, culling, batching, drawing) until the GPU is done, at a window size.
void BM_BattleFrame(benchmark::State& state) {
  Debug::SetPrintLevel(LogLevel::Warning);
  Engine engine;
  WindowOptions options;
  options.width = static_cast<int>(state.range(0));
  options.height = static_cast<int>(state.range(1));
  options.hidden = true;
  options.vsync = false;
  options.videoDriver = "offscreen";
  options.msaaSamples = static_cast<int>(state.range(2));
  auto window = Window::Open(options);
  if (!window || !engine.system<Renderer>().attach(*window)) {
    state.SkipWithError("no GL context");
    return;
  }
  Renderer& renderer = engine.system<Renderer>();
  BuildBattle();
  for (int i = 0; i < 5; ++i) engine.step(1.0f / 60.0f);
  for (auto _ : state) {
    engine.step(1.0f / 60.0f);
    renderer.finishFrame();
  }
  ReportStats(state, renderer);
}
BENCHMARK(BM_BattleFrame)
    ->Args({1280, 720, 4})
    ->Args({1280, 720, 0})
    ->Args({640, 360, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// The same frame with no GL context: what the scene costs before any drawing.
void BM_BattleFrameHeadless(benchmark::State& state) {
  Debug::SetPrintLevel(LogLevel::Warning);
  Engine engine;
  BuildBattle();
  for (int i = 0; i < 5; ++i) engine.step(1.0f / 60.0f);
  for (auto _ : state) engine.step(1.0f / 60.0f);
}
BENCHMARK(BM_BattleFrameHeadless)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

// The game scene as a player sees it: draw calls per frame, mean and most, with their split.
void BM_GameSceneDrawCalls(benchmark::State& state) {
  Debug::SetPrintLevel(LogLevel::Error);
  Engine engine;  // the screen layer is laid out: it is drawn
  WindowOptions options;
  options.hidden = true;
  options.vsync = false;
  options.videoDriver = "offscreen";
  auto window = Window::Open(options);
  Renderer& renderer = engine.system<Renderer>();
  if (!window || !renderer.attach(*window)) {
    state.SkipWithError("no GL context");
    return;
  }
  SiegeLevel siege(engine, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (int i = 0; i < 60; ++i) {
    if (i % 10 == 0) siege.refill();
    siege.step();
  }
  double calls = 0.0;
  double scene = 0.0;
  double blended = 0.0;
  double overlay = 0.0;
  int most = 0;
  int frames = 0;
  for (auto _ : state) {
    if (++frames % 10 == 0) siege.refill();
    siege.step();
    renderer.finishFrame();
    const RenderStats& s = renderer.stats();
    calls += s.drawCalls;
    scene += s.sceneDrawCalls;
    blended += s.blendedDrawCalls;
    overlay += s.overlayDrawCalls;
    most = std::max(most, s.drawCalls);
    if (!SiegeLevel::Running()) {
      state.SkipWithError("the level stopped running (won, lost or frozen)");
      return;
    }
  }
  state.counters["draw_calls"] = calls / frames;
  state.counters["draw_calls_max"] = most;
  state.counters["scene"] = scene / frames;
  state.counters["blended"] = blended / frames;
  state.counters["overlay"] = overlay / frames;
}
BENCHMARK(BM_GameSceneDrawCalls)
    ->ArgNames({"enemies", "spears"})
    ->Args({300, 100})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(120);

class OneScreenQuad : public Behaviour {
 public:
  void Update() override {
    ScreenQuad quad;
    quad.x = quad.y = 10.0f;
    quad.width = quad.height = 100.0f;
    Engine::Current().system<Display>().overlay().push_back(quad);
  }
};

// What a window costs before the game puts anything in it: the engine's renderer in the game's window
// (same size and multisampling, offscreen) drawing a ground plane and one screen quad for 60 frames.
// Its peak memory is the software GL driver's floor under the game's window figure, and its time from
// opening the window to the first drawn frame the driver's share of the game's start-up; run it alone
// (--benchmark_filter=BM_WindowMemoryFloor), as the peak is the process's.
void BM_WindowMemoryFloor(benchmark::State& state) {
  Debug::SetPrintLevel(LogLevel::Warning);
  Engine engine;
  WindowOptions options;
  options.hidden = true;
  options.vsync = false;
  options.videoDriver = "offscreen";
  const auto opened = std::chrono::steady_clock::now();
  auto window = Window::Open(options);
  Renderer& renderer = engine.system<Renderer>();
  if (!window || !renderer.attach(*window)) {
    state.SkipWithError("no GL context");
    return;
  }
  GameObject* camera = GameObject::Create("Camera");
  camera->AddComponent<Camera>();
  camera->transform()->setPosition(Vector3(0, 8, -10));
  camera->transform()->setEulerAngles(Vector3(35, 0, 0));
  GameObject::Create("Ground")->AddComponent<MeshRenderer>(MeshBuilder::Plane(80, 50, 40, 25),
                                                           Material::Lit(Color::Rgb(112, 170, 78)));
  GameObject::Create("Quad")->AddComponent<OneScreenQuad>();
  double firstFrame = 0.0;
  for (auto _ : state) {
    engine.step(1.0f / 60.0f);
    renderer.finishFrame();
    if (firstFrame == 0.0)
      firstFrame = std::chrono::duration<double>(std::chrono::steady_clock::now() - opened).count();
  }
  state.counters["window_to_first_frame_s"] = firstFrame;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_WindowMemoryFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(60);

}  // namespace
}  // namespace rp

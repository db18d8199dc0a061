// The catapult in the real game scene: redrawing the flight line (every frame of a drag), a drag frame
// through the input layer, and one blast in a crowd of 300 enemies.
#include <benchmark/benchmark.h>

#include "app/CatapultAim.h"
#include "app/HeadlessPlay.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "game/battle/Enemy.h"
#include "game/battle/MainBuild.h"
#include "game/battle/QuestManager.h"
#include "game/catapult/CanonBall.h"
#include "game/catapult/CanonPointController.h"
#include "game/catapult/Projectile3D.h"
#include "services/save/SaveKeys.h"

namespace rp {
namespace {

struct CatapultLevel {
  CatapultLevel() : engine(options()), play(engine) {
    Debug::SetPrintLevel(LogLevel::Error);
    PlayerPrefs::SetInt(keys::kMenuTutorial, 1);
    PlayerPrefs::SetInt(keys::kTutorialUI, 1);
    play.start();
    QuestManager::Instance->StopAllCoroutines();
    MainBuild::Instance->health = MainBuild::Instance->totalHealth = 1 << 30;
  }
  static EngineOptions options() {
    EngineOptions o;
    o.headless = true;
    return o;
  }
  Engine engine;
  HeadlessPlay play;
};

void BM_DrawProjectile(benchmark::State& state) {
  CatapultLevel level;
  Projectile3D& catapult = *Projectile3D::Instance;
  Transform* marker = CanonPointController::Instance->transform();
  int i = 0;
  for (auto _ : state) {
    marker->setPosition(
        Vector3(-10.0f + static_cast<float>(i % 45), -0.8f, 8.0f + static_cast<float>(i % 27)));
    catapult.DrawProjectile();
    ++i;
  }
  state.counters["points"] =
      static_cast<double>(catapult.arc().linePoints(Vector3(0.0f), catapult._Step).size());
}
BENCHMARK(BM_DrawProjectile);

// One frame of the whole scene while the marker is dragged (input, drag, arc, line, everything else).
void BM_DragFrame(benchmark::State& state) {
  CatapultLevel level;
  Input& input = level.engine.system<Input>();
  const Vector2 from = *CatapultAim::MarkerScreenPoint();
  input.injectPointer(TouchPhase::Began, from.x, from.y);
  level.play.step();
  int i = 0;
  for (auto _ : state) {
    const Vector2 to =
        *CatapultAim::ScreenPointOver(Vector3(static_cast<float>(i % 30), 0.0f, 10.0f + (i % 20)));
    input.injectPointer(TouchPhase::Moved, to.x, to.y);
    level.play.step();
    ++i;
  }
}
BENCHMARK(BM_DragFrame)->Unit(benchmark::kMicrosecond);

// The blast's query and damage with 300 enemies inside the sphere (they are made too tough to die).
void BM_BlastInACrowd(benchmark::State& state) {
  CatapultLevel level;
  const Quest& quest = QuestManager::Instance->_quest.front();
  int count = 0;
  for (int k = 0; count < 300; ++k) {
    GameObject* g =
        Instantiate(quest.WavePrefabs.front().get(),
                    Vector3(10.0f + static_cast<float>(k % 3), -0.8f, 20.0f + static_cast<float>(k / 3 % 3)),
                    math::Identity());
    for (Enemy* e : g->GetComponentsInChildren<Enemy>()) {
      e->_health = 1 << 30;
      ++count;
    }
  }
  level.play.step();
  Projectile3D::Instance->blastRadius = 6;
  GameObject* ball = GameObject::Create("Ball");
  ball->transform()->setPosition(Vector3(11.0f, -0.5f, 21.0f));
  CanonBall* blast = ball->AddComponent<CanonBall>();
  for (auto _ : state) blast->checkForDestruction();
  state.counters["enemies"] = count;
}
// Every hit starts a flash routine that only frames would end: a fixed number of blasts.
BENCHMARK(BM_BlastInACrowd)->Unit(benchmark::kMicrosecond)->Iterations(200)->Repetitions(5);

}  // namespace
}  // namespace rp

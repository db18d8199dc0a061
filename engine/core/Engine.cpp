/*
 * Builds the engine's parts, drives them through each frame and takes them down in a fixed order.
 * A step first advances the clock, then runs systems and behaviours in alternating phases that all
 * read that same time, and leaves removals and scene changes to the end, when no phase is walking
 * the objects. Application events go to the behaviours first, and the store is saved afterwards
 * where the event is a save point.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <cassert>

#include "engine/core/ClassWideFields.h"
#include "engine/log/Debug.h"
#include "engine/store/SettingsStore.h"

namespace rp {

namespace {
Engine* current = nullptr;
}

Engine::Engine(EngineOptions options) : options_(std::move(options)), random_(options_.randomSeed) {
  if (current != nullptr) Debug::LogWarning("a second engine replaces the running one");
  // Set before the parts are built, so code run by their constructors can already reach this
  // engine.
  current = this;
  ClassWideFields::ResetAll();
  store_ = std::make_unique<SettingsStore>(options_.dataDir.empty() ? std::filesystem::path()
                                                                    : options_.dataDir / "settings.db");
  routines_ = std::make_unique<RoutineScheduler>(clock_);
  world_ = std::make_unique<World>(*this);
  scenes_ = std::make_unique<SceneLoader>(*this);
}

Engine::~Engine() {
  // Behaviours see OnDisable and OnDestroy while every system still exists.
  world_->destroyAll();
  world_.reset();
  routines_.reset();
  // Later systems may lean on earlier ones (a bridge uninstalls itself from the system it serves).
  systemOrder_.clear();
  while (!ownedSystems_.empty()) {
    // The slot is emptied first, so a lookup made during the system's destructor finds null and
    // not a half-destroyed object.
    systemsBySlot_[ownedSystems_.back().slot] = nullptr;
    ownedSystems_.pop_back();
  }
  if (store_) store_->checkpoint();
  store_.reset();
  // A newer engine may have taken the place already, and it must stay current.
  if (current == this) current = nullptr;
}

std::size_t Engine::NextSystemSlot() {
  // The counter is shared by the whole process, so one engine's slot table can have null gaps for
  // types it never created.
  static std::atomic<std::size_t> next{0};
  return next++;
}

Engine& Engine::Current() {
  assert(current != nullptr && "no engine is running");
  return *current;
}

bool Engine::HasCurrent() {
  return current != nullptr;
}

using Part = FrameProfile::Part;

void Engine::runFixedSteps() {
  const double step = Clock::kFixedDeltaTime;
  // The small slack keeps rounding from dropping a step that is due exactly now.
  while (clock_.fixedTime + step <= clock_.time + 1e-7) {
    clock_.fixedTime += step;
    clock_.inFixedStep = true;
    profile_.measure(Part::Behaviours, [&] { world_->fixedUpdate(); });
    profile_.measure(Part::Systems,
                     [&] { forEachSystem([&](EngineSystem& s) { s.onFixedStep(Clock::kFixedDeltaTime); }); });
    clock_.inFixedStep = false;
  }
}

void Engine::step(float realDeltaSeconds) {
  const float real = std::max(0.0f, realDeltaSeconds);
  clock_.frameCount++;
  clock_.realtimeSinceStartup += real;
  clock_.realDeltaTime = real;
  // After a stall of one second the game moves on by a third of a second at scale 1, about 16
  // fixed steps, so a slow frame cannot pile up ever more work. The real-time fields keep the full
  // second.
  clock_.unscaledDeltaTime = std::min(real, Clock::kMaximumDeltaTime);
  clock_.unscaledTime += clock_.unscaledDeltaTime;
  clock_.deltaTime = clock_.unscaledDeltaTime * clock_.timeScale;
  clock_.time += clock_.deltaTime;

  profile_.measure(Part::Systems, [&] { forEachSystem([](EngineSystem& s) { s.onFrameStart(); }); });
  profile_.measure(Part::Behaviours, [&] { world_->runPendingStarts(); });
  runFixedSteps();
  profile_.measure(Part::Behaviours, [&] {
    world_->update();
    routines_->resume(RoutineScheduler::Phase::AfterUpdate);
  });
  profile_.measure(Part::Systems,
                   [&] { forEachSystem([&](EngineSystem& s) { s.onAfterUpdate(clock_.deltaTime); }); });
  profile_.measure(Part::Behaviours, [&] { world_->lateUpdate(); });
  profile_.measure(Part::Drawing, [&] { forEachSystem([](EngineSystem& s) { s.onRender(); }); });
  profile_.measure(Part::Behaviours, [&] { routines_->resume(RoutineScheduler::Phase::EndOfFrame); });
  profile_.measure(Part::Systems, [&] {
    forEachSystem([](EngineSystem& s) { s.onEndOfFrame(); });
    // Objects go before a pending scene is handled, so those marked during this frame are gone by
    // then.
    world_->processDestroys();
    scenes_->processPending();
  });
  profile_.countFrame();
}

void Engine::runFor(double seconds, float frameSeconds) {
  const double startGame = clock_.time;
  const double startUnscaled = clock_.unscaledTime;
  while (!quitRequested_) {
    const bool gameDone = clock_.time - startGame >= seconds - 1e-9;
    // At scale 0 game time stands still and the first test would never be met. Unscaled time
    // counts from the start of the call, not from the moment of freezing.
    const bool frozenDone = clock_.timeScale == 0.0f && clock_.unscaledTime - startUnscaled >= seconds;
    if (gameDone || frozenDone) break;
    step(frameSeconds);
  }
}

void Engine::sendApplicationPause(bool paused) {
  world_->broadcast([paused](Behaviour& b) { b.OnApplicationPause(paused); });
  // Saved after the broadcast, so what the behaviours store in response is included.
  if (paused) savePoint();
}

void Engine::sendApplicationFocus(bool focused) {
  world_->broadcast([focused](Behaviour& b) { b.OnApplicationFocus(focused); });
}

void Engine::quit() {
  if (!quitSent_) {
    // Set before the broadcast, so a behaviour that calls quit from its handler does not start a
    // second one.
    quitSent_ = true;
    world_->broadcast([](Behaviour& b) { b.OnApplicationQuit(); });
    savePoint();
  }
  quitRequested_ = true;
}

void Engine::savePoint() {
  if (store_) store_->checkpoint();
}

void Engine::notifySceneUnloaded() {
  forEachSystem([](EngineSystem& s) { s.onSceneUnloaded(); });
}

void Engine::notifySceneLoaded() {
  forEachSystem([](EngineSystem& s) { s.onSceneLoaded(); });
}

}  // namespace rp

#pragma once

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace rp {

class SettingsStore;

struct EngineOptions {
  // Where settings.db and every other saved file live; empty keeps the store in memory (tests).
  std::filesystem::path dataDir;
  // No window, no audio device.
  bool headless = true;
  // Lays the screen UI out and fills the screen layer every frame. A run that shows nothing and reads
  // nothing of it (the headless game) turns it off; buttons still answer taps without it.
  bool screenLayer = true;
  std::uint32_t randomSeed = 1;
};

// The whole engine state: objects, time, routines, scenes, the settings store and the systems. One
// exists at a time; a test creates a fresh one.
class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  const EngineOptions& options() const { return options_; }
  Clock& clock() { return clock_; }
  World& world() { return *world_; }
  RoutineScheduler& routines() { return *routines_; }
  SceneLoader& scenes() { return *scenes_; }
  RandomSource& random() { return random_; }
  SettingsStore& store() { return *store_; }
  FrameProfile& profile() { return profile_; }

  // The system of type T, created on first use.
  template <class T>
  T& system();
  template <class T>
  T* findSystem() const;

  // One frame: input → fixed steps → Update → routines → systems → LateUpdate → render →
  // end-of-frame routines → removals → scene loads. `realDeltaSeconds` is the real time since the last
  // frame (the manual clock of tests and of the headless run).
  void step(float realDeltaSeconds);
  // Runs frames of `frameSeconds` until `seconds` of game time have passed (or of unscaled time while
  // the game is frozen), or a quit is asked for.
  void runFor(double seconds, float frameSeconds = 1.0f / 60.0f);

  void scheduleDestroy(Object* object, float delaySeconds) { world_->scheduleDestroy(object, delaySeconds); }

  // Application events, as a phone would send them. Pausing and quitting are save points.
  void sendApplicationPause(bool paused);
  void sendApplicationFocus(bool focused);
  void quit();
  void requestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // Saves what the store holds in its journal into the main file, between frames.
  void savePoint();
  void notifySceneUnloaded();
  void notifySceneLoaded();

 private:
  void runFixedSteps();
  template <class F>
  void forEachSystem(F&& fn);

  EngineOptions options_;
  Clock clock_;
  RandomSource random_;
  std::unique_ptr<SettingsStore> store_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<World> world_;
  std::unique_ptr<SceneLoader> scenes_;
  FrameProfile profile_;
  struct OwnedSystem {
    std::size_t slot;
    std::unique_ptr<EngineSystem> system;
  };
  // Each system type gets a process-wide slot number on first use, so a lookup is one index.
  static std::size_t NextSystemSlot();
  template <class T>
  static std::size_t SystemSlot() {
    static const std::size_t slot = NextSystemSlot();
    return slot;
  }

  std::vector<OwnedSystem> ownedSystems_;  // in creation order; destroyed in reverse
  std::vector<EngineSystem*> systemsBySlot_;
  std::vector<EngineSystem*> systemOrder_;
  bool quitRequested_ = false;
  bool quitSent_ = false;
};

template <class T>
T& Engine::system() {
  if (T* existing = findSystem<T>()) return *existing;
  auto created = std::make_unique<T>(*this);
  T* raw = created.get();
  const std::size_t slot = SystemSlot<T>();
  if (slot >= systemsBySlot_.size()) systemsBySlot_.resize(slot + 1, nullptr);
  systemsBySlot_[slot] = raw;
  ownedSystems_.push_back({slot, std::move(created)});
  systemOrder_.push_back(raw);
  std::stable_sort(systemOrder_.begin(), systemOrder_.end(),
                   [](const EngineSystem* a, const EngineSystem* b) { return a->order() < b->order(); });
  return *raw;
}

template <class T>
T* Engine::findSystem() const {
  const std::size_t slot = SystemSlot<T>();
  return slot < systemsBySlot_.size() ? static_cast<T*>(systemsBySlot_[slot]) : nullptr;
}

template <class F>
void Engine::forEachSystem(F&& fn) {
  // A snapshot: a system made while a phase runs re-sorts the order, which would make the walk call
  // one system twice or skip another. The new one joins from the next phase on.
  const std::vector<EngineSystem*> systems = systemOrder_;
  for (EngineSystem* s : systems) fn(*s);
}

}  // namespace rp

#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Routine.h"

namespace rp {

class Engine;

// Progress of an asynchronous scene load: 0 … 0.9 while loading, 1 once the new scene is live.
struct AsyncOperation {
  float progress = 0.0f;
  bool isDone = false;
  // While false the load stops at 0.9 and the old scene stays.
  bool allowSceneActivation = true;
};

// Awaits an asynchronous load inside a routine: co_await WaitForLoad(op);
WaitUntil WaitForLoad(std::shared_ptr<AsyncOperation> operation);

// The scenes of the app, each built by a function, and the loads between them. Loads asked for during a
// frame happen at its end, after pending removals.
class SceneLoader {
 public:
  using Builder = std::function<void()>;

  explicit SceneLoader(Engine& engine) : engine_(engine) {}

  void add(int buildIndex, std::string name, Builder build);
  bool has(int buildIndex) const { return scenes_.count(buildIndex) > 0; }
  // Replaces the current scene at once (objects kept across loads stay).
  void loadNow(int buildIndex);
  void request(int buildIndex);
  std::shared_ptr<AsyncOperation> requestAsync(int buildIndex);
  void processPending();

  int activeIndex() const { return activeIndex_; }
  const std::string& activeName() const;
  int loadCount() const { return loadCount_; }
  // A scene is asked for and not yet live.
  bool loading() const { return pendingIndex_ >= 0 || pendingAsync_ != nullptr; }

 private:
  struct Scene {
    std::string name;
    Builder build;
  };
  struct AsyncLoad {
    int buildIndex = -1;
    std::shared_ptr<AsyncOperation> operation;
    int framesWaited = 0;
  };

  Engine& engine_;
  std::map<int, Scene> scenes_;
  int activeIndex_ = -1;
  int pendingIndex_ = -1;
  std::shared_ptr<AsyncLoad> pendingAsync_;
  int loadCount_ = 0;
};

// The running engine's scenes, as the behaviours use them.
class SceneManager {
 public:
  static void LoadScene(int buildIndex);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  static int GetActiveSceneIndex();
  static std::string GetActiveSceneName();
};

}  // namespace rp

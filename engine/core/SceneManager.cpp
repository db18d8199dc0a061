/*
 * Switches the running app between scenes that are registered as builder functions under an index.
 * A request only records what is wanted; processPending acts on it later, and loadNow does the
 * switch by unloading the old scene and running the new scene's builder. A plain request wins over
 * a waiting asynchronous one. The static functions at the end forward to the running engine's
 * loader.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/log/Debug.h"

namespace rp {

// The lambda keeps its own reference to the operation, so the caller may drop theirs while
// waiting. A null operation counts as done.
WaitUntil WaitForLoad(std::shared_ptr<AsyncOperation> operation) {
  return WaitUntil([operation] { return !operation || operation->isDone; });
}

void SceneLoader::add(int buildIndex, std::string name, Builder build) {
  scenes_[buildIndex] = Scene{std::move(name), std::move(build)};
}

const std::string& SceneLoader::activeName() const {
  static const std::string kNone;
  auto found = scenes_.find(activeIndex_);
  return found == scenes_.end() ? kNone : found->second.name;
}

void SceneLoader::loadNow(int buildIndex) {
  auto found = scenes_.find(buildIndex);
  if (found == scenes_.end()) {
    Debug::LogError("scene " + std::to_string(buildIndex) + " does not exist");
    return;
  }
  // An unknown index has already returned, leaving the current scene in place. The save point
  // comes before the unload, while the old objects still exist, and activeIndex_ changes after it,
  // so an OnDestroy callback still reads the old scene's index.
  engine_.savePoint();
  engine_.world().unloadScene();
  engine_.notifySceneUnloaded();
  activeIndex_ = buildIndex;
  ++loadCount_;
  World& world = engine_.world();
  // Between these calls Awake and OnEnable are held back, so they run once the builder has
  // finished.
  world.beginBuild();
  found->second.build();
  world.endBuild();
  engine_.notifySceneLoaded();
}

void SceneLoader::request(int buildIndex) {
  pendingIndex_ = buildIndex;
}

std::shared_ptr<AsyncOperation> SceneLoader::requestAsync(int buildIndex) {
  auto load = std::make_shared<AsyncLoad>();
  load->buildIndex = buildIndex;
  load->operation = std::make_shared<AsyncOperation>();
  pendingAsync_ = load;
  return load->operation;
}

void SceneLoader::processPending() {
  if (pendingIndex_ >= 0) {
    const int index = pendingIndex_;
    // Cleared before the load, so that a request made by a callback during loadNow stays for the
    // next call.
    pendingIndex_ = -1;
    pendingAsync_.reset();
    loadNow(index);
    return;
  }
  if (!pendingAsync_) return;
  // One frame "loading" (progress 0.9), then the switch on a later frame once activation is allowed.
  AsyncLoad& load = *pendingAsync_;
  if (load.framesWaited++ == 0) {
    load.operation->progress = 0.9f;
    return;
  }
  if (!load.operation->allowSceneActivation) return;
  // The local reference keeps the load alive once the member is reset. isDone is set after
  // loadNow, so a routine waiting on it resumes after the switch.
  auto keep = pendingAsync_;
  pendingAsync_.reset();
  loadNow(keep->buildIndex);
  keep->operation->progress = 1.0f;
  keep->operation->isDone = true;
}

void SceneManager::LoadScene(int buildIndex) {
  Engine::Current().scenes().request(buildIndex);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  return Engine::Current().scenes().requestAsync(buildIndex);
}

int SceneManager::GetActiveSceneIndex() {
  return Engine::Current().scenes().activeIndex();
}

std::string SceneManager::GetActiveSceneName() {
  return Engine::Current().scenes().activeName();
}

}  // namespace rp

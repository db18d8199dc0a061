#include "ui/LevelLoading.h"

#include <algorithm>

#include "engine/ui/Slider.h"

namespace rp {

void LevelLoading::OnEnable() {
  if (_operation) return;
  _operation = SceneManager::LoadSceneAsync(sceneID);
  if (!_operation) Debug::LogWarning("the loading overlay cannot load scene " + std::to_string(sceneID));
}

void LevelLoading::Update() {
  if (!_operation || _operation->isDone || !sceneProgress) return;
  // The load stops at 0.9 until the new scene is live; the bar fills on that.
  sceneProgress->setValue(std::min(1.0f, _operation->progress / 0.9f));
}

}  // namespace rp

#pragma once

#include <memory>

#include "engine/Engine.h"

namespace rp {

class Slider;

// The loading overlay of the game scene: the first time it is shown it loads the scene `sceneID` in the
// background and moves its bar with the load.
class LevelLoading : public Behaviour {
 public:
  int sceneID = 1;
  Ref<Slider> sceneProgress;

  void OnEnable() override;
  void Update() override;

  bool loading() const { return _operation != nullptr; }

 private:
  std::shared_ptr<AsyncOperation> _operation;
};

}  // namespace rp

#pragma once

#include <vector>

#include "engine/Engine.h"

namespace rp {

class UpgradeDetails;

// Saves the countdowns of every research item of the scene, for the restart that reloads it.
class SaveTimers : public Behaviour {
 public:
  static Ref<SaveTimers> Instance;

  std::vector<Ref<UpgradeDetails>> upgradeDetails;
  int count = 0;

  void Awake() override;
  void Start() override;
  void SaveTimerEvent();
};

}  // namespace rp

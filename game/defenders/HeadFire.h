#pragma once

#include <vector>

#include "engine/Engine.h"

namespace rp {

// The flames that a high spear-line level lights on the heads of the spear throwers and the archers.
class HeadFire {
 public:
  struct Choice {
    int material = -1;  // body material index, -1 for none
    int effect = -1;    // head-fire effect index, -1 for none
  };
  // From this spear-line level on (until the next step), this choice. Authored in assets/defenders.
  struct Step {
    int fromLevel = 0;
    Choice choice;
  };

  // The choice of the last of the rising `steps` that the spear line's upgrade level has reached;
  // nothing below the first.
  static Choice ForSpearLine(const std::vector<Step>& steps, int spearLineLevel);

  // Removes `existing`, then copies effect template `index` of `templates` under `at` at zero local
  // offset and unit scale. Returns the copy (null, with a warning, when there is no such template).
  static GameObject* Attach(const std::vector<Ref<GameObject>>& templates, int index, Transform* at,
                            GameObject* existing);
};

}  // namespace rp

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

  // By the spear line's upgrade level: 61–70 → material 8 and fire 0, 71–80 → 10 and 1, 81–90 → 9 and
  // 2, 91 and above → 11 and 3; below 61 nothing.
  static Choice ForSpearLine(int spearLineLevel);

  // Removes `existing`, then copies effect template `index` of `templates` under `at` at zero local
  // offset and unit scale. Returns the copy (null, with a warning, when there is no such template).
  static GameObject* Attach(const std::vector<Ref<GameObject>>& templates, int index, Transform* at,
                            GameObject* existing);
};

}  // namespace rp

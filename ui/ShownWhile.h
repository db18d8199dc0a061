#pragma once

#include <functional>

#include "engine/Engine.h"

namespace rp {

class Selectable;

// A screen mark that follows the state of something of the game, checked every frame: it shows
// `target` and makes `control` usable exactly while `condition` holds (a free tower site's build
// badge, a purchase the gold reaches).
class ShownWhile : public Behaviour {
 public:
  std::function<bool()> condition;
  Ref<GameObject> target;
  Ref<Selectable> control;

  void LateUpdate() override;
};

}  // namespace rp

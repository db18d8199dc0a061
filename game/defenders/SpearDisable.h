#pragma once

#include <string>

#include "engine/Engine.h"

namespace rp {

class WarriorAttack_1;

// The animation events of a spear thrower's model: "showSpear" puts a spear in the hand, "hideSpear" is
// the release, which hides it and throws (WarriorAttack_1::ShootBullet).
class SpearDisable : public Behaviour {
 public:
  // The thrower; the nearest one up the hierarchy when not set.
  Ref<WarriorAttack_1> _warrior;

  void Start() override;
  void OnAnimationEvent(const std::string& name) override;

  void showSpear();
  void hideSpear();

 private:
  WarriorAttack_1* warrior();
};

}  // namespace rp

#pragma once

#include "engine/Engine.h"

namespace rp {

class Boss;
class Image;
class Text;

// The boss's health in the HUD: its name over a wide bar that empties as it is hurt, with what is left
// written on the bar. It has a slot of its own under the level bar, so it never covers the HUD the way
// a number over the boss's head did when the boss walked under the level bar. Hidden while no boss is
// on the field.
class BossBar : public Behaviour {
 public:
  // The shown part; the component itself stays active to keep watching for a boss.
  Ref<GameObject> panel;
  Ref<Text> nameText;
  Ref<Image> fill;
  Ref<Text> healthText;

  void LateUpdate() override;
  // The boss shown now, or none.
  const Boss* shownBoss() const;

 private:
  Ref<Boss> shown_;
};

}  // namespace rp

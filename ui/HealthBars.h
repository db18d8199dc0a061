#pragma once

#include <vector>

#include "engine/Engine.h"

namespace rp {

class Damageable;
class Image;
class UiRect;

// Bars over the hurt units of the field: every enemy, boss and warrior below full health shows what is
// left, and nothing shows over a unit at full health. The sides differ in more than hue: foes' bars are
// wider, friends' thinner, each in its side's colour of the saved palette, so they read apart in the melee
// and to players who do not tell colours apart. Lives on a canvas of its own under the HUD.
class HealthBars : public Behaviour {
 public:
  static constexpr float kFoeWidth = 110.0f;  // reference units
  static constexpr float kFoeHeight = 16.0f;
  static constexpr float kFriendWidth = 90.0f;
  static constexpr float kFriendHeight = 11.0f;

  void LateUpdate() override;
  // The bars shown now (for the checks of what a player sees).
  int shown() const { return shown_; }

 private:
  struct Bar {
    Ref<UiRect> frame;
    Ref<Image> fill;
  };
  Bar& bar(std::size_t index);
  void place(Bar& bar, const Damageable& unit, Vector2 screenPoint, float scale);

  std::vector<Bar> bars_;
  int shown_ = 0;
};

}  // namespace rp

#pragma once

#include "engine/Engine.h"
#include "engine/core/Color.h"

namespace rp {

class Image;

// One boss portrait of the menu's row: dimmed until the player's level reaches it.
class BossItem : public Behaviour {
 public:
  static constexpr Color kDimmed = Color::Rgb(70, 70, 80);

  Ref<Image> avatar;
  Ref<GameObject> checker;

  // Full colour; with `value` > 0 the tick too (the boss is beaten).
  void Check(int value);
};

}  // namespace rp

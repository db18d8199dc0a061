#pragma once

#include <memory>

#include "engine/render/Display.h"

namespace rp {

// The pictures of the upgrade screens, drawn in code like the game's icons and kept for the whole run:
// the six catapult stages of the catapult's upgrade button (each bigger and finer than the one before,
// with as many stars as its stage), the research flask and the spell-damage flame.
class UpgradePictures {
 public:
  static constexpr int kStages = 6;
  static constexpr int kSize = 128;

  static std::shared_ptr<const ImageRGBA> CatapultStage(int stage, int size = kSize);
  static std::shared_ptr<const ImageRGBA> Flask(int size = kSize);
  static std::shared_ptr<const ImageRGBA> Flame(int size = kSize);
};

}  // namespace rp

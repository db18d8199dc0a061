#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "engine/render/Display.h"

namespace rp {

// How a surface looks. Materials are shared: every renderer holding the same material is drawn in one
// batch, so a hit flash swaps a renderer's material instead of changing a shared one.
struct Material {
  Color color;                               // base colour; its alpha is used when transparent
  std::shared_ptr<const ImageRGBA> texture;  // optional; multiplies the colour
  bool unlit = false;                        // ignores the sun: glowing or flat effects
  bool transparent = false;                  // blended and drawn back to front after the solid ones
  bool doubleSided = false;                  // both faces drawn (flags, leaves, planes seen from below)

  static std::shared_ptr<Material> Lit(Color color);
  static std::shared_ptr<Material> Unlit(Color color);
  static std::shared_ptr<Material> Transparent(Color color, bool unlit = true);
};

}  // namespace rp

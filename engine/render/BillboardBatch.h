#pragma once

#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Display.h"

namespace rp {

// One camera-facing square: a particle.
struct Billboard {
  Vector3 position{0.0f};        // centre, world space
  float size = 1.0f;             // edge length in world units
  Color color;                   // tints the texture (or the soft dot without one)
  float rotationDegrees = 0.0f;  // about the view direction
};

enum class BillboardBlend { Alpha, Additive };

// Billboards that share a look, handed to the renderer for one frame (Renderer::submitBillboards).
// Without a texture each billboard is a soft round dot.
struct BillboardBatch {
  std::vector<Billboard> billboards;
  std::shared_ptr<const ImageRGBA> texture;
  BillboardBlend blend = BillboardBlend::Alpha;
};

}  // namespace rp

#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace rp {

// The light and atmosphere of the 3D view: one sun, an ambient light that is brighter from the sky than
// from the ground, optional distance fog, and where blob shadows fall. A scene sets them when it is
// built; they return to these defaults when the scene unloads.
struct RenderSettings {
  Vector3 sunDirection{-0.45f, -0.8f, 0.4f};  // the way the light travels (normalised when used)
  Color sunColor{1.0f, 0.95f, 0.85f, 1.0f};
  float sunIntensity = 0.7f;
  Color skyAmbient{0.62f, 0.66f, 0.74f, 1.0f};
  Color groundAmbient{0.38f, 0.36f, 0.34f, 1.0f};

  bool fog = false;
  Color fogColor{0.7f, 0.8f, 0.9f, 1.0f};
  float fogStart = 40.0f;
  float fogEnd = 120.0f;

  // Height of the ground that blob shadows lie on, and how dark they are straight under a unit.
  float blobShadowHeight = 0.0f;
  float blobShadowStrength = 0.4f;
};

}  // namespace rp

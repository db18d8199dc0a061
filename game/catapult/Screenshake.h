#pragma once

#include "engine/Engine.h"

namespace rp {

class Camera;

// Shakes the main camera after a shot and a blast: every physics step the camera stands at its starting
// place plus a random offset of the current strength, and the strength fades by a thousandth. A blast
// also gives a short hard kick on top, which dies out within half a second.
class Screenshake : public Behaviour {
 public:
  static Ref<Screenshake> Instance;
  // Current strength in world units.
  static float ShakeAmount;
  // The kick's strength in world units; it keeps this share of itself every physics step.
  static float ImpactAmount;
  static constexpr float kImpactKeep = 0.85f;

  // A kick of this strength, unless a stronger one is still under way.
  static void Impact(float strength);

  Vector3 StartingPosition{0.0f};
  // The camera to shake; the main camera when not set.
  Ref<Camera> cam;

  // The player's "Reduce shake" setting: the camera moves a quarter as far.
  static constexpr float kReducedShare = 0.25f;
  static bool Reduced();
  static void SetReduced(bool reduced);

  void Awake() override;
  void FixedUpdate() override;
};

}  // namespace rp

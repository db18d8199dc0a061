#pragma once

#include "engine/Engine.h"

namespace rp {

class Camera;

// Shakes the main camera after a shot and a blast: every physics step the camera stands at its starting
// place plus a random offset of the current strength, and the strength fades by a thousandth.
class Screenshake : public Behaviour {
 public:
  static Ref<Screenshake> Instance;
  // Current strength in world units.
  static float ShakeAmount;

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

#pragma once

#include <optional>

#include "engine/core/Math.h"

namespace rp {

class Engine;

// Aiming the catapult through the input layer, as a finger does it: press on the marker, drag it over
// the field, let go to fire. The autoplayer and the --aim development option use it.
//
// A drag takes three frames: the press (Began at the marker's screen point), one move (Moved at the
// screen point over the target; the marker follows and the flight line is drawn), and the release
// (Ended at the same point; the catapult fires). Each event takes effect at the next frame start, so
// the three must be injected before three separate frames.
class CatapultAim {
 public:
  // Where a press picks the marker: the screen point of its centre, or none (no marker shown, no camera).
  static std::optional<Vector2> MarkerScreenPoint();
  // The screen point over a point of the field (taken at the marker's height), or none when it lies
  // behind the camera.
  static std::optional<Vector2> ScreenPointOver(const Vector3& fieldPoint);
  // Seconds of game time a ball fired now takes to land on a point of the field (none without a catapult).
  static std::optional<float> FlightSeconds(const Vector3& fieldPoint);
  // Where to aim to meet a unit that walks on at `velocity`: its place when the ball would land.
  static Vector3 Lead(const Vector3& position, const Vector3& velocity);
  // Whether a drag would aim now: the catapult is loaded, the game runs and the first hints are done.
  static bool Ready();

  // Drags the marker to `fieldPoint` over three frames of `frameSeconds` and, if `release`, fires; without
  // it the pointer stays down and the marker held there. False (and the pointer released) when the
  // catapult is not ready or the press did not pick the marker (a unit standing on it takes it).
  static bool DragTo(Engine& engine, const Vector3& fieldPoint, bool release,
                     float frameSeconds = 1.0f / 60.0f);
};

}  // namespace rp

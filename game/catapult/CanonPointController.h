#pragma once

#include <optional>

#include "engine/Engine.h"

namespace rp {

// The catapult's target marker: pressed and dragged over the field, it moves the aim point and turns
// the catapult model; released, it fires. It shrinks away at the blast and pops back when loaded.
class CanonPointController : public Behaviour {
 public:
  static Ref<CanonPointController> Instance;

  // The marker stays inside this rectangle of the field, at this height.
  static constexpr float kMinX = -15.0f;
  static constexpr float kMaxX = 35.0f;
  static constexpr float kMinZ = 7.0f;
  static constexpr float kMaxZ = 35.0f;
  static constexpr float kHeight = -0.8f;
  // The scale the marker pops back to.
  static constexpr float kShownScale = 1.5f;

  // The catapult model that turns while the marker is dragged.
  Ref<GameObject> CanonObj;
  // The hint hand, shown until the marker has been pressed once.
  Ref<GameObject> pointer;
  // The marker's world position at creation (it returns here after each blast) and the model's local
  // Euler angles at creation.
  Vector3 startPosition{0.0f};
  Vector3 startRotation{0.0f};
  // The marker's screen position (x, y, depth) at the press.
  Vector3 screenSpace{0.0f};
  // Marker position minus the field point under the finger at the press.
  Vector3 offset{0.0f};
  // x and z of the field point under the finger at the press, and of the latest marker position before
  // it is held inside the field.
  Vector2 fingerDownPosition{0.0f};
  Vector2 fingerPosition{0.0f};
  // Degrees per second per world unit of drag across the field (turn) and along it (tilt).
  int rotationSpeed = 2;
  int verRotationSpeed = 2;
  // Limits of the model's turn about its vertical axis, degrees.
  int RotateRangeMin = 150;
  int RotateRangeMax = 210;

  void Awake() override;
  void OnMouseDown() override;
  void OnMouseDrag() override;
  void OnMouseUp() override;

  // Returns the marker to its start and pops it up; turns the model back, then shows the line again.
  void animateCircle();

  // The point of the marker's ground plane under a screen point (none when the finger's ray runs
  // parallel to it or away from it, or there is no camera).
  std::optional<Vector3> fieldPoint(Vector2 screen) const;
  // Drags and releases act only while the catapult is loaded, the game is not paused and the first
  // hints are done.
  static bool canAim();

 private:
  void tiltAndTurn();
};

}  // namespace rp

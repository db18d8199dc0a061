#pragma once

#include <cstddef>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Ray.h"

namespace rp {

// A perspective view from its object's position, looking along the object's forward (+z) with +x to
// the right and +y up. Screen points are pixels of the Display from the bottom left, with z the depth in
// world units in front of the camera.
class Camera : public Behaviour {
 public:
  Camera() = default;
  Camera(const Camera& other);
  ~Camera() override;

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  Color backgroundColor = Color::Rgb(49, 77, 121);
  // The layers whose colliders a press through this camera can pick (OnMouseDown and the rest).
  int eventMask = ~0;

  // The first enabled camera tagged "MainCamera", else the first enabled camera, else null.
  static Camera* main();

  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  // World to the camera's own space (+x right, +y up, +z forward), and that space to clip space.
  Matrix4 worldToCameraMatrix() const;
  Matrix4 projectionMatrix() const;

  Vector3 WorldToScreenPoint(const Vector3& world) const;
  // The world point at screen (x, y) and `screen.z` world units in front of the camera.
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  // From the near plane through the screen point, direction of unit length.
  Ray ScreenPointToRay(const Vector2& screen) const;
  Ray ScreenPointToRay(const Vector3& screen) const { return ScreenPointToRay(Vector2(screen)); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Renderer;
  static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);

  float tanHalfFov() const;
  // The camera's place and turn, without its scale.
  Matrix4 cameraToWorldMatrix() const;

  std::size_t slot_ = kNoSlot;
};

}  // namespace rp

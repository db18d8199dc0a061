/*
 * Registers enabled cameras with the Renderer and converts between world space, camera space and
 * Display pixels. The point conversions work from the field of view and aspect directly instead of
 * inverting the projection matrix, so both routes must use the same field of view limits and axes.
 * Sizes are read from Display on each call, so a resize takes effect at once.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Display.h"
#include "engine/render/Renderer.h"

namespace rp {

namespace {
// Keeps the conversions finite for points in the camera's own plane.
float SafeDepth(float z) {
  constexpr float kTiny = 1e-6f;
  if (std::abs(z) >= kTiny) return z;
  return z < 0.0f ? -kTiny : kTiny;
}
}  // namespace

// slot_ is left out on purpose: the copy is not registered with the renderer and must not claim
// the original's place.
Camera::Camera(const Camera& other)
    : Behaviour(other),
      fieldOfView(other.fieldOfView),
      nearClipPlane(other.nearClipPlane),
      farClipPlane(other.farClipPlane),
      backgroundColor(other.backgroundColor),
      eventMask(other.eventMask) {}

Camera::~Camera() {
  // The engine or its renderer may already be gone when a camera is destroyed, so both are
  // checked.
  if (slot_ != kNoSlot && Engine::HasCurrent()) {
    if (Renderer* renderer = Engine::Current().findSystem<Renderer>()) renderer->remove(*this);
  }
}

Camera* Camera::main() {
  if (!Engine::HasCurrent()) return nullptr;
  Renderer* renderer = Engine::Current().findSystem<Renderer>();
  return renderer ? renderer->mainCamera() : nullptr;
}

void Camera::OnEnable() {
  Engine::Current().system<Renderer>().add(*this);
}

void Camera::OnDisable() {
  if (Renderer* renderer = Engine::Current().findSystem<Renderer>()) renderer->remove(*this);
}

int Camera::pixelWidth() const {
  return Engine::Current().system<Display>().width();
}
int Camera::pixelHeight() const {
  return Engine::Current().system<Display>().height();
}

float Camera::aspect() const {
  return static_cast<float>(pixelWidth()) / static_cast<float>(std::max(1, pixelHeight()));
}

float Camera::tanHalfFov() const {
  // Same limits as in projectionMatrix(); at 180 degrees the tangent would blow up. 60 degrees
  // gives about 0.577.
  const float fov = math::Clamp(fieldOfView, 0.01f, 179.0f);
  return std::tan(fov * 0.5f * math::kDeg2Rad);
}

Matrix4 Camera::cameraToWorldMatrix() const {
  const Transform* t = transform();
  if (t == nullptr) return Matrix4(1.0f);
  // Scale is left out so that camera-space depth stays in world units.
  return glm::translate(Matrix4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
}

Matrix4 Camera::worldToCameraMatrix() const {
  return glm::inverse(cameraToWorldMatrix());
}

Matrix4 Camera::projectionMatrix() const {
  const float nearPlane = std::max(nearClipPlane, 1e-4f);
  // Keeps far beyond near, as the projection divides by their difference: near 5 and far 2 become
  // 5 and 5.001.
  const float farPlane = std::max(farClipPlane, nearPlane + 1e-3f);
  // Left-handed: +z goes into the screen, so +x stays on the right without a mirror.
  return glm::perspectiveLH_NO(math::Clamp(fieldOfView, 0.01f, 179.0f) * math::kDeg2Rad, aspect(), nearPlane,
                               farPlane);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  const Vector3 local = Vector3(worldToCameraMatrix() * Vector4(world, 1.0f));
  const float z = SafeDepth(local.z);
  const float t = tanHalfFov();
  const float ndcX = local.x / (z * t * aspect());
  const float ndcY = local.y / (z * t);
  // Returns the unadjusted depth, so a negative z tells the caller the point is behind the camera.
  // With 60 degrees and 1080 pixels of height, local (0, 1, 2) has ndcY 0.866 and lands at y of
  // about 1008.
  return {(ndcX * 0.5f + 0.5f) * static_cast<float>(pixelWidth()),
          (ndcY * 0.5f + 0.5f) * static_cast<float>(pixelHeight()), local.z};
}

// Inverse of WorldToScreenPoint for non-zero depth; at z = 0 every pixel maps to the camera's
// position.
Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  const float ndcX = screen.x / static_cast<float>(pixelWidth()) * 2.0f - 1.0f;
  const float ndcY = screen.y / static_cast<float>(pixelHeight()) * 2.0f - 1.0f;
  const float t = tanHalfFov();
  const Vector3 local(ndcX * screen.z * t * aspect(), ndcY * screen.z * t, screen.z);
  return Vector3(cameraToWorldMatrix() * Vector4(local, 1.0f));
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
  // Two depths on the same pixel lie on one line through the camera, so their difference gives the
  // ray's direction.
  const Vector3 nearPoint = ScreenToWorldPoint(Vector3(screen, nearClipPlane));
  const Vector3 farPoint = ScreenToWorldPoint(Vector3(screen, nearClipPlane + 1.0f));
  return Ray(nearPoint, farPoint - nearPoint);
}

}  // namespace rp

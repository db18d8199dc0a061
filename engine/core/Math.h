#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace rp {

// World axes: +x right, +y up, +z forward (away from a camera that looks down +z).
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

namespace math {

inline constexpr float kDeg2Rad = 0.017453292519943295f;
inline constexpr float kRad2Deg = 57.29577951308232f;

inline Quaternion Identity() {
  return Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
}

// Rotation from Euler angles in degrees, applied about z, then x, then y.
Quaternion Euler(const Vector3& degrees);
inline Quaternion Euler(float x, float y, float z) {
  return Euler(Vector3(x, y, z));
}
// The Euler angles (degrees, each in 0…360) that Euler() turns back into `q`.
Vector3 EulerAngles(const Quaternion& q);
Quaternion AngleAxis(float degrees, const Vector3& axis);
// The rotation that turns +z onto `forward` and keeps +y as close to `up` as it can.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0.0f, 1.0f, 0.0f));
// Angle in degrees between two rotations.
float Angle(const Quaternion& a, const Quaternion& b);

inline float Distance(const Vector3& a, const Vector3& b) {
  return glm::length(a - b);
}
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance);
inline float Clamp(float v, float lo, float hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}
inline float Clamp01(float v) {
  return Clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
  return a + (b - a) * Clamp01(t);
}
// Wraps an angle in degrees into 0…360.
float Repeat360(float degrees);

}  // namespace math
}  // namespace rp

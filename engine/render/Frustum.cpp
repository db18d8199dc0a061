/*
 * Derives view planes from a matrix and tests spheres against them.
 */
#include "engine/render/Frustum.h"

namespace rp {

Frustum::Frustum(const Matrix4& m) {
  auto row = [&](int i) { return Vector4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  const Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  // Assumes clip depth from -w to w; the normals point inwards.
  planes_ = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  for (Vector4& p : planes_) {
    const float len = glm::length(Vector3(p));
    if (len > 0.0f) p /= len;
  }
}

bool Frustum::intersectsSphere(const Vector3& center, float radius) const {
  for (const Vector4& p : planes_) {
    // Near corners, a sphere outside the volume may still pass.
    if (glm::dot(Vector3(p), center) + p.w < -radius) return false;
  }
  return true;
}

}  // namespace rp

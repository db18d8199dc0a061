#pragma once

#include <array>

#include "engine/core/Math.h"

namespace rp {

// The six planes of a view volume, for skipping what the camera cannot see.
class Frustum {
 public:
  explicit Frustum(const Matrix4& viewProjection);
  bool intersectsSphere(const Vector3& center, float radius) const;

 private:
  std::array<Vector4, 6> planes_;
};

}  // namespace rp

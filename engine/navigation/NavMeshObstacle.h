#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/physics/ColliderShape.h"

namespace rp {

// A box carved out of the navigation mesh when it is built (agents keep their radius away from it).
// Sized like NavMeshGround: `size` around `center`, or a BoxCollider on the object when `size` is zero.
class NavMeshObstacle : public Behaviour {
 public:
  Vector3 size{0.0f};
  Vector3 center{0.0f};

  ColliderShape worldBox() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace rp

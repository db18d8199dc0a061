#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/physics/ColliderShape.h"

namespace rp {

// Marks walkable ground for the navigation mesh: a box of `size` around `center`, placed, turned and
// scaled with its object; its upward faces (up to the walkable slope) become the mesh. A size of zero
// takes the box of a BoxCollider on the same object.
//
// The mesh is built when a scene has loaded, on NavMesh::Build(), and at the next frame after a ground
// or obstacle is enabled or disabled. Moving a ground later changes nothing until the next build.
class NavMeshGround : public Behaviour {
 public:
  Vector3 size{0.0f};
  Vector3 center{0.0f};

  ColliderShape worldBox() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace rp

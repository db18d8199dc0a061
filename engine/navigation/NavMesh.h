#pragma once

#include "engine/core/Math.h"
#include "engine/navigation/NavMeshBuildSettings.h"

namespace rp {

// The running engine's navigation mesh.
class NavMesh {
 public:
  // Builds the mesh now from every enabled NavMeshGround and NavMeshObstacle (scenes build it when they
  // load; tests that make their ground by hand may call this or just run a frame). Agents already
  // walking are placed again and keep their destinations. False when nothing walkable results.
  static bool Build();
  static bool exists();
  // The point of the mesh nearest to `position`, if one lies within `maxDistance`.
  static bool SamplePosition(const Vector3& position, Vector3& onMesh, float maxDistance);
  // Build and crowd settings of the running engine.
  static NavMeshBuildSettings& settings();
};

}  // namespace rp

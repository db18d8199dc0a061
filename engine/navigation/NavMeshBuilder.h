#pragma once

#include <memory>
#include <vector>

#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/physics/ColliderShape.h"

class dtNavMesh;

namespace rp {

struct NavMeshDeleter {
  void operator()(dtNavMesh* mesh) const;
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

// Builds a single-tile Detour navigation mesh with Recast: the walkable faces of the ground boxes,
// with the footprints of the obstacle boxes carved out (and kept an agent's radius away from).
class NavMeshBuilder {
 public:
  // Null (with a logged reason) when nothing walkable results.
  static NavMeshPtr Build(const std::vector<ColliderShape>& grounds,
                          const std::vector<ColliderShape>& obstacles, const NavMeshBuildSettings& settings);
  // The tile Detour is started from, so that a build can be kept and started again; empty (with a logged
  // reason) when nothing walkable results.
  static std::vector<unsigned char> BuildData(const std::vector<ColliderShape>& grounds,
                                              const std::vector<ColliderShape>& obstacles,
                                              const NavMeshBuildSettings& settings);
  // A mesh started from a tile BuildData made; null (with a logged reason) when Detour refuses it.
  static NavMeshPtr FromData(const std::vector<unsigned char>& data);
};

}  // namespace rp

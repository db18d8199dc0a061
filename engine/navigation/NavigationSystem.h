#pragma once

#include <cstddef>
#include <memory>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/physics/ColliderShape.h"

namespace rp {

class Component;
class Engine;
class NavMeshAgent;
class NavMeshGround;
class NavMeshObstacle;

// The engine's navigation: the Detour mesh built from the scene's NavMeshGround and NavMeshObstacle
// boxes, and the DetourCrowd that moves every enabled NavMeshAgent. Game code uses it through NavMesh
// and the components.
class NavigationSystem final : public EngineSystem {
 public:
  explicit NavigationSystem(Engine& engine);
  ~NavigationSystem() override;
  NavigationSystem(const NavigationSystem&) = delete;
  NavigationSystem& operator=(const NavigationSystem&) = delete;

  // Before physics, so that colliders are read where the agents now stand.
  int order() const override { return 90; }
  void onAfterUpdate(float dt) override;
  void onSceneLoaded() override;

  // Builds the mesh from the enabled grounds and obstacles now; true when a mesh exists afterwards.
  bool build();
  bool hasMesh() const;
  NavMeshBuildSettings& settings();
  // The point of the mesh nearest to `position` within `maxDistance`.
  bool samplePosition(const Vector3& position, float maxDistance, Vector3& onMesh) const;
  std::size_t agentCount() const;
  // How many times the crowd has steered since the engine started.
  std::uint64_t steerCount() const;

  void add(NavMeshGround& ground);
  void remove(NavMeshGround& ground);
  void add(NavMeshObstacle& obstacle);
  void remove(NavMeshObstacle& obstacle);
  void add(NavMeshAgent& agent);
  void remove(NavMeshAgent& agent);

  void setDestination(NavMeshAgent& agent, const Vector3& target);
  void resetPath(NavMeshAgent& agent);
  bool warp(NavMeshAgent& agent, const Vector3& position);
  bool hasPath(const NavMeshAgent& agent) const;
  bool pathPending(const NavMeshAgent& agent) const;
  bool isOnNavMesh(const NavMeshAgent& agent) const;
  float remainingDistance(const NavMeshAgent& agent) const;
  Vector3 velocity(const NavMeshAgent& agent) const;

  // The world box of a ground or obstacle component (`size` zero: its object's BoxCollider).
  static ColliderShape BoxOf(const Component& component, const Vector3& size, const Vector3& center);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace rp

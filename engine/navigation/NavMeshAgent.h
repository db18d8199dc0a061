#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace rp {

// Walks its object over the navigation mesh toward a destination, steering around other agents. It
// moves on game time (nothing moves while the time scale is 0), after Update; the crowd steers at the
// rate of NavMeshBuildSettings::crowdRate and the object's position is interpolated between steers.
//
// The public fields can be changed at any time; they take effect at the next frame. Disabling the
// agent (or deactivating its object) takes it out of the crowd and forgets its destination.
class NavMeshAgent : public Behaviour {
 public:
  float speed = 3.5f;             // top speed, units per second
  float acceleration = 8.0f;      // units per second², speeding up and braking
  float angularSpeed = 120.0f;    // degrees per second the object turns toward where it moves
  float stoppingDistance = 0.0f;  // arrive this far from the destination
  float radius = 0.5f;            // other agents keep this far from its centre
  float height = 2.0f;
  float baseOffset = 0.0f;     // the object's origin sits this far above the mesh
  bool autoBraking = true;     // slow down with `acceleration` to stop on the destination
  bool updateRotation = true;  // turn the object to face its movement
  // True halts the agent where it stands and keeps its destination; false walks on.
  bool isStopped = false;

  NavMeshAgent() = default;
  NavMeshAgent(const NavMeshAgent& other);  // a copy starts with no destination

  // Walks toward the point of the mesh nearest to `target`. False (with a warning) while the agent is
  // disabled or its object inactive.
  bool SetDestination(const Vector3& target);
  Vector3 destination() const { return destination_; }
  // Forgets the destination; the agent stops.
  void ResetPath();
  // Moves the agent at once to the point of the mesh nearest to `position`, keeping its destination.
  bool Warp(const Vector3& position);

  // A destination was given, is not reached yet and a path to it exists (also while stopped).
  bool hasPath() const;
  // The path to the latest destination is still being worked out.
  bool pathPending() const;
  bool isOnNavMesh() const;
  // Along the path to the destination (straight-line while the path is pending); 0 without one.
  float remainingDistance() const;
  Vector3 velocity() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationSystem;
  Vector3 destination_{0.0f};
  bool hasDestination_ = false;
  bool warnedInactive_ = false;
};

}  // namespace rp

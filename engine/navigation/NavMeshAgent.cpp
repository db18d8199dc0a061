/*
 * Ties an agent component to the NavigationSystem, which holds its path state and velocity.
 * Enabling the agent adds it to the system and disabling removes it; in between, commands and
 * queries pass the agent itself along. The queries answer false or zero when there is no system.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/navigation/NavigationSystem.h"

namespace rp {

namespace {
NavigationSystem* Nav() {
  return Engine::Current().findSystem<NavigationSystem>();
}
}  // namespace

// hasDestination_ and warnedInactive_ are left out, so a copy does not inherit a destination. A
// new setting needs a line here, or copies will lose it.
NavMeshAgent::NavMeshAgent(const NavMeshAgent& other)
    : Behaviour(other),
      speed(other.speed),
      acceleration(other.acceleration),
      angularSpeed(other.angularSpeed),
      stoppingDistance(other.stoppingDistance),
      radius(other.radius),
      height(other.height),
      baseOffset(other.baseOffset),
      autoBraking(other.autoBraking),
      updateRotation(other.updateRotation),
      isStopped(other.isStopped) {}

bool NavMeshAgent::SetDestination(const Vector3& target) {
  if (!isActiveAndEnabled()) {
    // Warns once per inactive spell, so a caller that retries every frame does not flood the log;
    // OnEnable rearms the warning.
    if (!warnedInactive_) {
      warnedInactive_ = true;
      Debug::LogWarning("NavMeshAgent: SetDestination on '" + (gameObject() ? gameObject()->name() : name()) +
                        "', which is disabled or inactive, is ignored");
    }
    return false;
  }
  // A NaN or infinite coordinate stops here, before the system sees it, and the earlier
  // destination stays in place.
  if (!std::isfinite(target.x) || !std::isfinite(target.y) || !std::isfinite(target.z)) {
    Debug::LogWarning("NavMeshAgent: a destination that is not a finite point is ignored");
    return false;
  }
  Nav()->setDestination(*this, target);
  return true;
}

void NavMeshAgent::ResetPath() {
  // Cleared before the lookup, so the flag drops even when there is no system to tell.
  hasDestination_ = false;
  if (NavigationSystem* nav = Nav()) nav->resetPath(*this);
}

bool NavMeshAgent::Warp(const Vector3& position) {
  NavigationSystem* nav = Nav();
  return isActiveAndEnabled() && nav != nullptr && nav->warp(*this, position);
}

bool NavMeshAgent::hasPath() const {
  const NavigationSystem* nav = Nav();
  return nav != nullptr && nav->hasPath(*this);
}

bool NavMeshAgent::pathPending() const {
  const NavigationSystem* nav = Nav();
  return nav != nullptr && nav->pathPending(*this);
}

bool NavMeshAgent::isOnNavMesh() const {
  const NavigationSystem* nav = Nav();
  return nav != nullptr && nav->isOnNavMesh(*this);
}

float NavMeshAgent::remainingDistance() const {
  const NavigationSystem* nav = Nav();
  return nav != nullptr ? nav->remainingDistance(*this) : 0.0f;
}

Vector3 NavMeshAgent::velocity() const {
  const NavigationSystem* nav = Nav();
  return nav != nullptr ? nav->velocity(*this) : Vector3(0.0f);
}

void NavMeshAgent::OnEnable() {
  warnedInactive_ = false;
  Engine::Current().system<NavigationSystem>().add(*this);
}

void NavMeshAgent::OnDisable() {
  // The flag goes along with the registration, so no destination is carried into the next enable.
  hasDestination_ = false;
  if (NavigationSystem* nav = Nav()) nav->remove(*this);
}

}  // namespace rp

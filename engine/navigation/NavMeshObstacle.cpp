/*
 * Registers the obstacle with the navigation system while it is enabled; disabling only looks the
 * system up, so it does nothing once the system is gone.
 */
#include "engine/navigation/NavMeshObstacle.h"

#include "engine/core/Engine.h"
#include "engine/navigation/NavigationSystem.h"

namespace rp {

ColliderShape NavMeshObstacle::worldBox() const {
  return NavigationSystem::BoxOf(*this, size, center);
}

void NavMeshObstacle::OnEnable() {
  Engine::Current().system<NavigationSystem>().add(*this);
}

void NavMeshObstacle::OnDisable() {
  if (auto* nav = Engine::Current().findSystem<NavigationSystem>()) nav->remove(*this);
}

}  // namespace rp

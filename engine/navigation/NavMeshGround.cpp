/*
 * Registers the ground with the navigation system while it is enabled; disabling only looks the
 * system up, so it does nothing once the system is gone.
 */
#include "engine/navigation/NavMeshGround.h"

#include "engine/core/Engine.h"
#include "engine/navigation/NavigationSystem.h"

namespace rp {

ColliderShape NavMeshGround::worldBox() const {
  return NavigationSystem::BoxOf(*this, size, center);
}

void NavMeshGround::OnEnable() {
  Engine::Current().system<NavigationSystem>().add(*this);
}

void NavMeshGround::OnDisable() {
  if (auto* nav = Engine::Current().findSystem<NavigationSystem>()) nav->remove(*this);
}

}  // namespace rp

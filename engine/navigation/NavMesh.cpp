/*
 * Forwards static navigation calls to the current engine's NavigationSystem, looked up anew on
 * each call so that no state is kept here.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/core/Engine.h"
#include "engine/navigation/NavigationSystem.h"

namespace rp {

namespace {
NavigationSystem& Nav() {
  return Engine::Current().system<NavigationSystem>();
}
}  // namespace

bool NavMesh::Build() {
  return Nav().build();
}
bool NavMesh::exists() {
  return Nav().hasMesh();
}
bool NavMesh::SamplePosition(const Vector3& position, Vector3& onMesh, float maxDistance) {
  // The system takes the distance before the output point, unlike this method.
  return Nav().samplePosition(position, maxDistance, onMesh);
}
NavMeshBuildSettings& NavMesh::settings() {
  return Nav().settings();
}

}  // namespace rp

/*
 * Static calls that pass layer-name lookups and changes to the physics world of the current
 * engine, fetched anew on each call, so no names are kept here.
 */
#include "engine/physics/LayerMask.h"

#include "engine/core/Engine.h"
#include "engine/log/Debug.h"
#include "engine/physics/PhysicsWorld.h"

namespace rp {

namespace {
PhysicsWorld& Sim() {
  return Engine::Current().system<PhysicsWorld>();
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  return Sim().nameToLayer(name);
}

std::string LayerMask::LayerToName(int layer) {
  return Sim().layerToName(layer);
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  for (std::string_view name : names) {
    const int layer = Sim().nameToLayer(name);
    // Unknown and empty names come back as -1, which must not reach the shift below.
    if (layer < 0) {
      Debug::LogWarning("LayerMask: no layer is named '" + std::string(name) + "'");
      continue;
    }
    // The shift is unsigned so that layer 31 works too. "Default" (0) and "Water" (4) give 1 | 16
    // = 17.
    mask |= static_cast<int>(1u << layer);
  }
  return mask;
}

int LayerMask::Define(std::string_view name) {
  return Sim().defineLayer(name);
}

bool LayerMask::SetName(int layer, std::string_view name) {
  return Sim().setLayerName(layer, name);
}

}  // namespace rp

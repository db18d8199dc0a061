#pragma once

// Free functions for working with the running scene, in the names the behaviours use.

#include <optional>
#include <vector>

#include "engine/core/Engine.h"

namespace rp {

inline void Destroy(Object* object, float delaySeconds = 0.0f) {
  Object::Destroy(object, delaySeconds);
}

// A deep copy of `original` and its children; references inside the tree point at the copy's own parts.
inline GameObject* Instantiate(const GameObject* original) {
  if (original == nullptr) return nullptr;
  return Engine::Current().world().instantiate(*original, original->transform()->position(),
                                               original->transform()->rotation(), nullptr);
}
inline GameObject* Instantiate(const GameObject* original, Transform* parent) {
  if (original == nullptr) return nullptr;
  return Engine::Current().world().instantiate(*original, std::nullopt, std::nullopt, parent);
}
inline GameObject* Instantiate(const GameObject* original, const Vector3& position,
                               const Quaternion& rotation, Transform* parent = nullptr) {
  if (original == nullptr) return nullptr;
  return Engine::Current().world().instantiate(*original, position, rotation, parent);
}
// Copies the component's object and returns the copy's matching component.
template <class T>
T* Instantiate(const T* original, const Vector3& position, const Quaternion& rotation,
               Transform* parent = nullptr) {
  if (original == nullptr) return nullptr;
  World& world = Engine::Current().world();
  if (world.instantiate(*original->gameObject(), position, rotation, parent) == nullptr) return nullptr;
  return static_cast<T*>(world.copyOf(*original));
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  auto all = Engine::Current().world().findObjectsOfType<T>(includeInactive);
  return all.empty() ? nullptr : all.front();
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  return Engine::Current().world().findObjectsOfType<T>(includeInactive);
}

inline void DontDestroyOnLoad(GameObject* object) {
  if (object != nullptr) Engine::Current().world().dontDestroyOnLoad(*object);
}

// Class-wide registration: the first object created takes the slot; a destroyed one frees it.
template <class T>
bool RegisterInstance(Ref<T>& slot, T* self) {
  if (slot) return slot.get() == self;
  slot = self;
  return true;
}

}  // namespace rp

#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace rp {

class GameObject;
class Transform;

// Something attached to a game object. Copies made by Instantiate use the component's copy constructor.
class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other);  // a copy belongs to no object until the engine attaches it
  ~Component() override = default;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  bool destroyed() const { return destroyed_; }

 private:
  friend class World;
  friend class GameObject;
  using Cloner = std::unique_ptr<Component> (*)(const Component&);

  GameObject* gameObject_ = nullptr;
  Cloner cloner_ = nullptr;
  bool destroyed_ = false;
};

}  // namespace rp

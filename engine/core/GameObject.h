/*
 * Stores an object's components and finds them by type. AddComponent builds the component, notes
 * its frame hooks and a typed copy function, and hands it to the world through attach. The lookups
 * test the entries with dynamic_cast, so asking for a base class also finds derived components,
 * and they skip entries marked destroyed. Searches downwards follow the transform's children,
 * searches upwards its parents.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace rp {

// An object of the scene: a name, a tag, a layer, an active flag, a transform and its components.
class GameObject final : public Object {
 public:
  // A new object of the running engine's scene, active, under `parent` if given.
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  // An inactive object tree that exists only to be copied with Instantiate; its copies are active.
  // Searches of the scene never see templates.
  static GameObject* CreateTemplate(std::string name);

  ~GameObject() override;

  Transform* transform() const { return transform_; }

  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  // This object or one of its parents is a template.
  bool isTemplate() const;
  bool destroyed() const { return destroyed_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Unlike the lookups, this list can include components already marked destroyed, so test
  // destroyed() when walking it.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;
  explicit GameObject(std::string name);
  void attach(std::unique_ptr<Component> component, Component::Cloner cloner);

  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

  std::vector<std::unique_ptr<Component>> components_;
  // Must be set before a search of the children, which dereferences it untested; the walks up the
  // parents simply end on null.
  Transform* transform_ = nullptr;
  std::size_t worldSlot_ = 0;  // in the world's list
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool template_ = false;
  bool destroyed_ = false;
  bool dontDestroyOnLoad_ = false;
};

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
  static_assert(std::is_copy_constructible_v<T>,
                "components must be copyable: Instantiate copies them with their copy constructor");
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  // Taken before the move below empties the unique_ptr.
  T* raw = component.get();
  // Has to happen here, where the concrete type T is still known, and before attach, so that the
  // world receives the component with its hooks already set.
  if constexpr (std::is_base_of_v<Behaviour, T>)
    static_cast<Behaviour*>(raw)->frameHooks_ = Behaviour::FrameHooksOf<T>();
  // The lambda captures nothing, and the plus sign turns it into a plain function pointer. It
  // keeps T, so a copy made through a Component reference still has its full type.
  attach(
      std::move(component), +[](const Component& c) -> std::unique_ptr<Component> {
        return std::make_unique<T>(static_cast<const T&>(c));
      });
  return raw;
}

// With several matches the one nearest the front of the list wins.
template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_) {
    if (c->destroyed()) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_) {
    if (c->destroyed()) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  return out;
}

// Goes depth first, an object before its children: a match in a grandchild under the first child
// comes before one on the second child. With firstOnly, `out` must start empty, because its
// content is the sign to stop.
template <class T>
void GameObject::collectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
  // Returning here leaves out the whole branch, not just this object.
  if (!includeInactive && !activeInHierarchy_) return;
  for (const auto& c : components_) {
    if (c->destroyed()) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) {
      out.push_back(t);
      if (firstOnly) return;
    }
  }
  for (Transform* child : transform_->children()) {
    child->gameObject()->collectInChildren(out, includeInactive, firstOnly);
    // All levels share `out`, so a hit deep in one branch must also stop the siblings; otherwise
    // each further branch could add its own first match.
    if (firstOnly && !out.empty()) return;
  }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  collectInChildren(out, includeInactive, true);
  return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  collectInChildren(out, includeInactive, false);
  return out;
}

// Starts at this object itself and, unlike the search of the children, does not look at the active
// flags.
template <class T>
T* GameObject::GetComponentInParent() const {
  for (Transform* t = transform_; t != nullptr; t = t->parent()) {
    if (T* found = t->gameObject()->GetComponent<T>()) return found;
  }
  return nullptr;
}

// Component helpers that read through the owning object.
template <class T>
T* Component::GetComponent() const {
  // A component without an owning object finds nothing instead of dereferencing null.
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_ ? gameObject_->GetComponentInParent<T>() : nullptr;
}

}  // namespace rp

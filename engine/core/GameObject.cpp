/*
 * Passes creation, activation and attaching on to the world of the current engine, while the
 * template test is answered here from the chain of parents.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/World.h"

namespace rp {

GameObject::GameObject(std::string name) : Object(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return Engine::Current().world().create(std::move(name), parent, false);
}

GameObject* GameObject::CreateTemplate(std::string name) {
  return Engine::Current().world().create(std::move(name), nullptr, true);
}

void GameObject::SetActive(bool active) {
  Engine::Current().world().setActive(*this, active);
}

bool GameObject::isTemplate() const {
  // Starts at the object itself, so one flagged ancestor makes the whole branch below it count as
  // a template.
  for (const Transform* t = transform_; t != nullptr; t = t->parent()) {
    if (t->gameObject()->template_) return true;
  }
  return false;
}

void GameObject::attach(std::unique_ptr<Component> component, Component::Cloner cloner) {
  Engine::Current().world().attach(*this, std::move(component), cloner);
}

}  // namespace rp

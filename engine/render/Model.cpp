/*
 * Builds one model part as a child object: it is created under the parent, given the parent's
 * layer, placed in local space and then fitted with a renderer.
 */
#include "engine/render/Model.h"

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/render/MeshRenderer.h"

namespace rp {

MeshRenderer* Model::AddPart(GameObject* parent, std::string name, std::shared_ptr<Mesh> mesh,
                             std::shared_ptr<Material> material, const Vector3& localPosition,
                             const Vector3& localEulerDegrees, const Vector3& localScale) {
  if (parent == nullptr) {
    Debug::LogError("Model::AddPart: part '" + name + "' has no parent");
    return nullptr;
  }
  // The name is moved only after the null check, because the error message above still reads it.
  GameObject* part = GameObject::Create(std::move(name), parent->transform());
  part->setLayer(parent->layer());
  Transform* t = part->transform();
  t->setLocalPosition(localPosition);
  t->setLocalRotation(math::Euler(localEulerDegrees));
  t->setLocalScale(localScale);
  return part->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
}

}  // namespace rp

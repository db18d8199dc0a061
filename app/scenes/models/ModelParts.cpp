#include "app/scenes/models/ModelParts.h"

#include "engine/core/GameObject.h"
#include "engine/render/Model.h"

namespace rp::model_parts {

GameObject* pivot(Transform* parent, const char* name, const Vector3& at, const Vector3& euler) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform()->setLocalPosition(at);
  o->transform()->setLocalEulerAngles(euler);
  return o;
}

MeshRenderer* part(GameObject* parent, const char* name, const std::shared_ptr<Mesh>& mesh,
                   const std::shared_ptr<Material>& material, const Vector3& at, const Vector3& size,
                   const Vector3& euler) {
  return Model::AddPart(parent, name, mesh, material, at, euler, size);
}

}  // namespace rp::model_parts

/*
 * Small helpers for code-built models: pivot makes an empty joint, part adds a mesh through
 * Model::AddPart, and sideDisc uses part to lay a side marker on the ground.
 */
#include "app/scenes/models/ModelParts.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "ui/ColourPalette.h"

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
  // Callers write size before turn, while AddPart takes the turn first, so the last two arguments
  // swap here.
  return Model::AddPart(parent, name, mesh, material, at, euler, size);
}

MeshRenderer* sideDisc(GameObject* parent, Side side, float radius) {
  // Sized in the parent's own units, whatever its scale; just over the grass so it never flickers into it.
  const float scale = parent->transform()->localScale().x;
  // Cancels the parent's scale, read from x alone: radius 1 under a parent scaled 2 gives 0.5,
  // which shows as 1. A scale of zero or less leaves the radius as given.
  const float r = scale > 0.0f ? radius / scale : radius;
  const bool friendly = side == Side::Defender;
  const ColourPalette::Colours& colours = ColourPalette::Current();
  return part(parent, "SideDisc", friendly ? MeshBuilder::Disc(1.0f, 28) : MeshBuilder::Ring(0.62f, 1.0f, 32),
              Material::Transparent(friendly ? colours.friendDisc : colours.foeRing),
              Vector3(0.0f, 0.04f / (scale > 0.0f ? scale : 1.0f), 0.0f), Vector3(r, 1.0f, r));
}

}  // namespace rp::model_parts

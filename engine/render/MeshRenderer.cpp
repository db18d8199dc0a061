/*
 * Ties a component's enabled time to its membership of the renderer's list.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

namespace rp {

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
    : mesh_(std::move(mesh)), material_(std::move(material)) {}

// `slot_` is not copied: the copy is in no list yet, and a borrowed slot would make its destructor
// try to remove an entry that belongs to the original.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Behaviour(other),
      castsBlobShadow(other.castsBlobShadow),
      blobShadowRadius(other.blobShadowRadius),
      mesh_(other.mesh_),
      material_(other.material_) {}

MeshRenderer::~MeshRenderer() {
  if (slot_ != kNoSlot && Engine::HasCurrent()) {
    if (Renderer* renderer = Engine::Current().findSystem<Renderer>()) renderer->remove(*this);
  }
}

void MeshRenderer::OnEnable() {
  Engine::Current().system<Renderer>().add(*this);
}

void MeshRenderer::OnDisable() {
  if (Renderer* renderer = Engine::Current().findSystem<Renderer>()) renderer->remove(*this);
}

}  // namespace rp

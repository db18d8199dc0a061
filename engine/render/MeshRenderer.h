#pragma once

#include <cstddef>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace rp {

// Draws a mesh with a material at its object's transform. Copies share the mesh and the material;
// `setEnabled(false)` (or an inactive object) hides it.
class MeshRenderer : public Behaviour {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material);
  MeshRenderer(const MeshRenderer& other);
  ~MeshRenderer() override;

  const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
  void setMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
  const std::shared_ptr<Material>& material() const { return material_; }
  void setMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

  // A soft dark disc on the ground under the object (RenderSettings::blobShadowHeight).
  bool castsBlobShadow = false;
  // Radius of that disc in the units of the object's parent (a part of a model scaled up casts a larger
  // shadow); 0 takes it from the mesh's width and depth as drawn.
  float blobShadowRadius = 0.0f;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Renderer;
  static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);

  std::shared_ptr<Mesh> mesh_;
  std::shared_ptr<Material> material_;
  std::size_t slot_ = kNoSlot;  // place in the renderer's list while enabled
};

}  // namespace rp

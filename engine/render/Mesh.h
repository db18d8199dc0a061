#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace rp {

// One corner of a triangle: flat-shaded meshes repeat a corner for every face that uses it.
struct Vertex {
  Vector3 position{0.0f};
  Vector3 normal{0.0f, 1.0f, 0.0f};
  Vector2 uv{0.0f};  // v from the top of the image
};

// Axis-aligned box around a mesh, in the mesh's own space.
struct MeshBounds {
  Vector3 min{0.0f};
  Vector3 max{0.0f};
  Vector3 center() const { return (min + max) * 0.5f; }
  Vector3 size() const { return max - min; }
};

// Triangles in memory, shared by every renderer that shows them. The renderer uploads a mesh to the
// GPU once per (id, version); a front face winds clockwise seen from the front.
class Mesh {
 public:
  Mesh() = default;
  Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);
  // A copy is a new mesh with its own id, so changing it never shows through the original's upload.
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh& other);

  const std::vector<Vertex>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  // Replaces the triangles; indices out of range are dropped with a warning.
  void setData(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);

  std::size_t triangleCount() const { return indices_.size() / 3; }
  const MeshBounds& bounds() const { return bounds_; }
  // Radius of the sphere around bounds().center() that holds every vertex.
  float boundingRadius() const { return radius_; }

  std::uint64_t id() const { return id_; }
  std::uint32_t version() const { return version_; }

 private:
  void recalculateBounds();

  std::vector<Vertex> vertices_;
  std::vector<std::uint32_t> indices_;
  MeshBounds bounds_;
  float radius_ = 0.0f;
  std::uint64_t id_ = NextId();
  std::uint32_t version_ = 0;

  static std::uint64_t NextId();
};

}  // namespace rp

/*
 * Owns triangle data and keeps it consistent: new data passes through setData, which filters the
 * indices, recomputes the bounds and raises the version. The id and version together tell the
 * renderer when its upload is out of date.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/log/Debug.h"

namespace rp {

// Atomic, so meshes built on different threads still get different ids.
std::uint64_t Mesh::NextId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

Mesh::Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices) {
  setData(std::move(vertices), std::move(indices));
}

// id_ and version_ are not listed, so their default initialisers give the copy a fresh id and
// version 0.
Mesh::Mesh(const Mesh& other)
    : vertices_(other.vertices_), indices_(other.indices_), bounds_(other.bounds_), radius_(other.radius_) {}

Mesh& Mesh::operator=(const Mesh& other) {
  if (this == &other) return *this;
  vertices_ = other.vertices_;
  indices_ = other.indices_;
  bounds_ = other.bounds_;
  radius_ = other.radius_;
  // Assignment keeps this mesh's own id, so only the higher version shows that the contents
  // changed.
  ++version_;
  return *this;
}

void Mesh::setData(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices) {
  vertices_ = std::move(vertices);
  // Eight indices give 8 - 2 = 6, which is two whole triangles.
  const std::size_t whole = indices.size() - indices.size() % 3;
  if (whole != indices.size())
    Debug::LogWarning("Mesh: index count is not a multiple of 3; the rest is dropped");
  indices.resize(whole);
  // Drop every triangle with a corner that does not exist rather than read past the vertices.
  std::vector<std::uint32_t> kept;
  kept.reserve(indices.size());
  bool dropped = false;
  for (std::size_t i = 0; i < indices.size(); i += 3) {
    if (indices[i] < vertices_.size() && indices[i + 1] < vertices_.size() &&
        indices[i + 2] < vertices_.size()) {
      kept.insert(kept.end(), {indices[i], indices[i + 1], indices[i + 2]});
    } else {
      dropped = true;
    }
  }
  if (dropped) Debug::LogWarning("Mesh: triangles with indices past the vertex count were dropped");
  indices_ = std::move(kept);
  recalculateBounds();
  ++version_;
}

void Mesh::recalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = {};
    radius_ = 0.0f;
    return;
  }
  MeshBounds b{vertices_.front().position, vertices_.front().position};
  for (const Vertex& v : vertices_) {
    b.min = glm::min(b.min, v.position);
    b.max = glm::max(b.max, v.position);
  }
  bounds_ = b;
  // The sphere is centred on the box, so the radius needs a second pass once the box is final.
  const Vector3 c = b.center();
  float r2 = 0.0f;
  for (const Vertex& v : vertices_) r2 = std::max(r2, glm::dot(v.position - c, v.position - c));
  radius_ = std::sqrt(r2);
}

}  // namespace rp

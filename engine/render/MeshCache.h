#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/render/GLFunctions.h"
#include "engine/render/Mesh.h"

namespace rp {

// A mesh on the GPU: its vertex array, vertex buffer and index buffer.
struct GpuMesh {
  GLuint vertexArray = 0;
  GLuint vertexBuffer = 0;
  GLuint indexBuffer = 0;
  GLsizei indexCount = 0;
};

// GPU copies of meshes, uploaded once per (id, version) and dropped when unused for a while. Every
// vertex array also reads the shared per-instance buffer, whose attributes are pointed per draw.
class MeshCache {
 public:
  const GpuMesh& get(const GLFunctions& gl, const Mesh& mesh, std::uint64_t frame);
  void evict(const GLFunctions& gl, std::uint64_t frame, std::uint64_t keepFrames);
  void clear(const GLFunctions& gl);
  void abandon() { entries_.clear(); }
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    GpuMesh gpu;
    std::uint32_t version = 0;
    std::uint64_t lastUsed = 0;
  };
  static void Upload(const GLFunctions& gl, GpuMesh& gpu, const Mesh& mesh);
  static void Release(const GLFunctions& gl, GpuMesh& gpu);

  std::unordered_map<std::uint64_t, Entry> entries_;
};

}  // namespace rp

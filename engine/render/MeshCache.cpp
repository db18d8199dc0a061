/*
 * Keeps one GPU copy per mesh id, filled on first use and refilled when the mesh's version
 * changes. `get` stamps each entry with the frame it was asked for, and `evict` compares that
 * stamp with the current frame to free what has gone unused. Functions that take the GL table need
 * its context to be current.
 */
#include "engine/render/MeshCache.h"

#include <cstddef>

namespace rp {

void MeshCache::Upload(const GLFunctions& gl, GpuMesh& gpu, const Mesh& mesh) {
  if (gpu.vertexArray == 0) {
    gl.GenVertexArrays(1, &gpu.vertexArray);
    gl.GenBuffers(1, &gpu.vertexBuffer);
    gl.GenBuffers(1, &gpu.indexBuffer);
  }
  // The vertex array records the index buffer binding and the attribute pointers, so it must be
  // bound before them. Locations 0 to 2 are set here; the per-instance ones from 3 up are pointed
  // by RenderDevice::drawMesh.
  gl.BindVertexArray(gpu.vertexArray);
  gl.BindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
  gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(Vertex)),
                mesh.vertices().data(), GL_STATIC_DRAW);
  gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
  gl.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(std::uint32_t)), mesh.indices().data(),
                GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  gl.EnableVertexAttribArray(0);
  gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                         reinterpret_cast<void*>(offsetof(Vertex, position)));
  gl.EnableVertexAttribArray(1);
  gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
  gl.EnableVertexAttribArray(2);
  gl.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
  gl.BindVertexArray(0);
  gpu.indexCount = static_cast<GLsizei>(mesh.indices().size());
}

void MeshCache::Release(const GLFunctions& gl, GpuMesh& gpu) {
  if (gpu.vertexArray != 0) gl.DeleteVertexArrays(1, &gpu.vertexArray);
  if (gpu.vertexBuffer != 0) gl.DeleteBuffers(1, &gpu.vertexBuffer);
  if (gpu.indexBuffer != 0) gl.DeleteBuffers(1, &gpu.indexBuffer);
  gpu = {};
}

const GpuMesh& MeshCache::get(const GLFunctions& gl, const Mesh& mesh, std::uint64_t frame) {
  auto [it, added] = entries_.try_emplace(mesh.id());
  Entry& e = it->second;
  e.lastUsed = frame;
  // A new entry starts at version 0, so `added` is tested too, or a mesh at version 0 would stay
  // unfilled.
  if (added || e.version != mesh.version()) {
    e.version = mesh.version();
    Upload(gl, e.gpu, mesh);
  }
  return e.gpu;
}

void MeshCache::evict(const GLFunctions& gl, std::uint64_t frame, std::uint64_t keepFrames) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // Adding on the left avoids unsigned wrap-around: at frame 60 with 300 to keep, `frame -
    // keepFrames` would be huge.
    if (it->second.lastUsed + keepFrames < frame) {
      Release(gl, it->second.gpu);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void MeshCache::clear(const GLFunctions& gl) {
  for (auto& [id, e] : entries_) Release(gl, e.gpu);
  entries_.clear();
}

}  // namespace rp

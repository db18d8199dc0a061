#pragma once

namespace rp {

// What the last frame cost the GPU.
struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
  // Mesh instances, blob shadows and billboards drawn.
  int instances = 0;
  // Where the draw calls went: solid meshes, shadows and lines; transparent meshes and particles; the
  // screen layer.
  int sceneDrawCalls = 0;
  int blendedDrawCalls = 0;
  int overlayDrawCalls = 0;
};

}  // namespace rp

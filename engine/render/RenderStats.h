#pragma once

namespace rp {

// What the last frame cost the GPU.
struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
  // Mesh instances, blob shadows and billboards drawn.
  int instances = 0;
};

}  // namespace rp

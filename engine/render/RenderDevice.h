#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/BillboardBatch.h"
#include "engine/render/GLFunctions.h"
#include "engine/render/LineGeometry.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshCache.h"
#include "engine/render/OverlayGeometry.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderStats.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/TextureCache.h"

namespace rp {

class GraphicsContext;

// Per-instance data of an instanced mesh draw.
struct MeshInstance {
  Matrix4 model{1.0f};
  Color tint;
};

// Per-instance data of a billboard draw.
struct BillboardInstance {
  Vector4 centerSize{0.0f};
  Color color;
  float rotationRadians = 0.0f;
};

// Where the frame is seen from.
struct FrameView {
  Matrix4 viewProjection{1.0f};
  Vector3 cameraPosition{0.0f};
  Vector3 cameraRight{1.0f, 0.0f, 0.0f};
  Vector3 cameraUp{0.0f, 1.0f, 0.0f};
};

// Everything the renderer owns on the GPU of one context, and the few ways it draws. Each draw sets the
// GL state it needs, so the order of calls is free.
class RenderDevice {
 public:
  enum class Pass { Opaque, Transparent, Shadow };

  RenderDevice() = default;
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;

  // Loads the functions and builds the programs and buffers; the context must be current.
  bool create(GraphicsContext& context, std::string& error);
  // Deletes every GL object; the context must still be current.
  void destroy();
  // Forgets every GL object without touching GL (the context is gone).
  void abandon();
  bool created() const { return created_; }
  const std::string& description() const { return description_; }

  void beginFrame(int width, int height, const Color& background);
  // Draws from here on into this part of the frame only, cleared to `background` (a letterboxed view).
  void setView(int x, int y, int width, int height, const Color& background);
  void setView(const FrameView& view, const RenderSettings& settings);

  void uploadInstances(const std::vector<MeshInstance>& instances);
  void drawMesh(const Mesh& mesh, const Material& material, std::size_t first, std::size_t count, Pass pass,
                RenderStats& stats);
  void drawLines(const std::vector<ColorVertex>& vertices, RenderStats& stats);
  void uploadBillboards(const std::vector<BillboardInstance>& billboards);
  void drawBillboards(std::size_t first, std::size_t count, const ImageRGBA* texture, BillboardBlend blend,
                      RenderStats& stats);
  void drawOverlay(const OverlayGeometry& overlay, int width, int height, RenderStats& stats);

  // The framebuffer's pixels, rows from the top.
  ImageRGBA readPixels(int width, int height);
  // Drops GPU copies of meshes and pictures that were not drawn for a while.
  void endFrame();
  // Waits until the GPU has drawn everything asked of it.
  void finish() { gl_.Finish(); }
  std::size_t residentMeshes() const { return meshes_.size(); }
  std::size_t residentTextures() const { return textures_.size(); }

 private:
  void setBlend(bool on, bool additive = false);
  void setDepth(bool test, bool write);
  void setCull(bool on);
  GLuint textureFor(const ImageRGBA* image);
  void upload(GLuint buffer, const void* data, std::size_t bytes, std::size_t& capacity);

  GLFunctions gl_;
  bool gles_ = true;
  bool created_ = false;
  std::string description_;
  std::uint64_t frame_ = 0;
  GLenum lastError_ = GL_NO_ERROR;

  ShaderProgram meshProgram_;
  ShaderProgram colorProgram_;
  ShaderProgram billboardProgram_;
  ShaderProgram overlayProgram_;

  GLuint instanceBuffer_ = 0;
  std::size_t instanceCapacity_ = 0;
  GLuint billboardArray_ = 0;
  GLuint billboardCorners_ = 0;
  GLuint billboardBuffer_ = 0;
  std::size_t billboardCapacity_ = 0;
  GLuint lineArray_ = 0;
  GLuint lineBuffer_ = 0;
  std::size_t lineCapacity_ = 0;
  GLuint overlayArray_ = 0;
  GLuint overlayBuffer_ = 0;
  std::size_t overlayCapacity_ = 0;
  GLuint whiteTexture_ = 0;

  MeshCache meshes_;
  TextureCache textures_;
};

}  // namespace rp

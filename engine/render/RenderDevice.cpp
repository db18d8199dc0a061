/*
 * Owns the GL programs, buffers and vertex arrays and issues the draw calls for meshes, lines,
 * billboards and the overlay. `create` must succeed before anything is drawn. A frame then runs
 * from `beginFrame`, through `setView` and the instance and billboard uploads, to the draws that
 * index into those uploads, and closes with `endFrame`. Each draw sets the blend, depth and cull
 * state it needs, so draws don't rely on what the one before left behind. The frame counter is
 * shared with the mesh and texture caches, which use it to tell what is still in use.
 */
#include "engine/render/RenderDevice.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/log/Debug.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/ShaderSources.h"

namespace rp {

namespace {
// Pictures and meshes unused for this many frames (about five seconds) leave the GPU.
constexpr std::uint64_t kKeepFrames = 300;

// GetString can return null, and building a std::string from null is undefined, so a placeholder
// is returned instead.
const char* Text(const GLFunctions& gl, GLenum name) {
  const auto* s = reinterpret_cast<const char*>(gl.GetString(name));
  return s ? s : "?";
}

// While a buffer is bound, GL reads the pointer arguments of attribute calls as byte offsets into
// that buffer.
void* Offset(std::size_t bytes) {
  return reinterpret_cast<void*>(bytes);
}
}  // namespace

bool RenderDevice::create(GraphicsContext& context, std::string& error) {
  context.makeCurrent();
  if (!gl_.load([&context](const char* name) { return context.procAddress(name); })) {
    error = std::string("the GL context has no ") + gl_.missing();
    return false;
  }
  gles_ = context.isGles();
  description_ = std::string(Text(gl_, GL_VERSION)) + " on " + Text(gl_, GL_RENDERER);
  // The chain stops at the first program that fails, leaving its message in `error`. `destroy`
  // then frees the programs already built and skips the handles that are still 0.
  if (!meshProgram_.create(gl_, gles_, shaders::kMeshVertex, shaders::kMeshFragment, error) ||
      !colorProgram_.create(gl_, gles_, shaders::kColorVertex, shaders::kColorFragment, error) ||
      !billboardProgram_.create(gl_, gles_, shaders::kBillboardVertex, shaders::kBillboardFragment, error) ||
      !overlayProgram_.create(gl_, gles_, shaders::kOverlayVertex, shaders::kOverlayFragment, error)) {
    destroy();
    return false;
  }

  gl_.GenBuffers(1, &instanceBuffer_);

  // Billboards: two triangles of corners, then per-instance attributes pointed at each draw.
  const float corners[] = {-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f, -0.5f};
  gl_.GenVertexArrays(1, &billboardArray_);
  gl_.GenBuffers(1, &billboardCorners_);
  gl_.GenBuffers(1, &billboardBuffer_);
  gl_.BindVertexArray(billboardArray_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, billboardCorners_);
  gl_.BufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  gl_.EnableVertexAttribArray(0);
  // This attribute keeps the default divisor of 0, so it steps through the six corners per vertex,
  // while attributes 1 to 3 advance once per billboard.
  gl_.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);

  const auto colorStride = static_cast<GLsizei>(sizeof(ColorVertex));
  gl_.GenVertexArrays(1, &lineArray_);
  gl_.GenBuffers(1, &lineBuffer_);
  // VertexAttribPointer remembers the buffer bound at the time of the call. `upload` may later
  // give that same buffer new storage, so the pointers stay valid and drawLines only has to bind
  // the array.
  gl_.BindVertexArray(lineArray_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, lineBuffer_);
  gl_.EnableVertexAttribArray(0);
  gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, colorStride, Offset(offsetof(ColorVertex, position)));
  gl_.EnableVertexAttribArray(1);
  gl_.VertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, colorStride, Offset(offsetof(ColorVertex, color)));

  const auto overlayStride = static_cast<GLsizei>(sizeof(OverlayVertex));
  gl_.GenVertexArrays(1, &overlayArray_);
  gl_.GenBuffers(1, &overlayBuffer_);
  gl_.BindVertexArray(overlayArray_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, overlayBuffer_);
  gl_.EnableVertexAttribArray(0);
  gl_.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, overlayStride, Offset(offsetof(OverlayVertex, position)));
  gl_.EnableVertexAttribArray(1);
  gl_.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, overlayStride, Offset(offsetof(OverlayVertex, uv)));
  gl_.EnableVertexAttribArray(2);
  gl_.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, overlayStride, Offset(offsetof(OverlayVertex, color)));
  gl_.BindVertexArray(0);

  const std::uint8_t white[4] = {255, 255, 255, 255};
  gl_.GenTextures(1, &whiteTexture_);
  gl_.BindTexture(GL_TEXTURE_2D, whiteTexture_);
  gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // The default minifying filter expects mipmaps; with only level 0 present the texture would be
  // incomplete, so a filter without mipmaps is set.
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  // Front faces wind clockwise, as the mesh builders make them.
  gl_.FrontFace(GL_CW);
  gl_.CullFace(GL_BACK);
  // LEQUAL lets a later surface at exactly the same depth be drawn over an earlier one.
  gl_.DepthFunc(GL_LEQUAL);
  created_ = true;
  return true;
}

// Needs the context to be current. The caches and programs are released first, because `abandon`
// at the end forgets their handles and the function table.
void RenderDevice::destroy() {
  // The table is empty before loading and after `abandon`, which makes a second call do nothing.
  if (gl_.DeleteBuffers == nullptr) return;
  meshes_.clear(gl_);
  textures_.clear(gl_);
  meshProgram_.destroy(gl_);
  colorProgram_.destroy(gl_);
  billboardProgram_.destroy(gl_);
  overlayProgram_.destroy(gl_);
  for (GLuint* b : {&instanceBuffer_, &billboardCorners_, &billboardBuffer_, &lineBuffer_, &overlayBuffer_}) {
    if (*b != 0) gl_.DeleteBuffers(1, b);
  }
  for (GLuint* a : {&billboardArray_, &lineArray_, &overlayArray_}) {
    if (*a != 0) gl_.DeleteVertexArrays(1, a);
  }
  if (whiteTexture_ != 0) gl_.DeleteTextures(1, &whiteTexture_);
  abandon();
}

// Forgets every handle without making a GL call, so it also works when the context and its objects
// are already gone.
void RenderDevice::abandon() {
  meshes_.abandon();
  textures_.abandon();
  meshProgram_.abandon();
  colorProgram_.abandon();
  billboardProgram_.abandon();
  overlayProgram_.abandon();
  instanceBuffer_ = billboardCorners_ = billboardBuffer_ = lineBuffer_ = overlayBuffer_ = 0;
  billboardArray_ = lineArray_ = overlayArray_ = whiteTexture_ = 0;
  // Capacities must drop to 0 together with the handles. Otherwise `upload` would take a newly
  // created buffer for one that has storage and skip the allocation.
  instanceCapacity_ = billboardCapacity_ = lineCapacity_ = overlayCapacity_ = 0;
  created_ = false;
  gl_ = GLFunctions();
}

void RenderDevice::setBlend(bool on, bool additive) {
  if (!on) {
    gl_.Disable(GL_BLEND);
    return;
  }
  gl_.Enable(GL_BLEND);
  // The framebuffer's alpha stays opaque, so screenshots need no fixing.
  if (additive) {
    // The factors ZERO and ONE for alpha leave the framebuffer's alpha as it was, while the colour
    // is added on top.
    gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  } else {
    // Over an alpha of 1 the result stays 1: a source alpha of 0.5 gives 0.5 + 1 × (1 − 0.5).
    gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
}

void RenderDevice::setDepth(bool test, bool write) {
  if (test) {
    gl_.Enable(GL_DEPTH_TEST);
  } else {
    gl_.Disable(GL_DEPTH_TEST);
  }
  gl_.DepthMask(write ? GL_TRUE : GL_FALSE);
}

void RenderDevice::setCull(bool on) {
  if (on) {
    gl_.Enable(GL_CULL_FACE);
  } else {
    gl_.Disable(GL_CULL_FACE);
  }
}

// Orphans the buffer when it must grow, so the driver never waits on last frame's draws.
void RenderDevice::upload(GLuint buffer, const void* data, std::size_t bytes, std::size_t& capacity) {
  gl_.BindBuffer(GL_ARRAY_BUFFER, buffer);
  if (bytes > capacity) {
    // At least doubling keeps reallocations rare as a list grows: from 1000 bytes, a need of 1200
    // allocates 2000, and a need of 5000 allocates 5000.
    capacity = std::max(bytes, capacity * 2);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
  }
  // Data is written from offset 0 each time, so an upload replaces the previous one, and the
  // `first` of a later draw counts from the start of the latest upload.
  if (bytes > 0) gl_.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

// Falls back to the white texture both for no image and for one the cache returns 0 for. Callers
// compare the result with `whiteTexture_` to decide whether the shader samples a texture.
GLuint RenderDevice::textureFor(const ImageRGBA* image) {
  if (image == nullptr) return whiteTexture_;
  const GLuint t = textures_.get(gl_, *image, frame_);
  return t != 0 ? t : whiteTexture_;
}

void RenderDevice::beginFrame(int width, int height, const Color& background) {
  // Counting up first gives everything used in this frame the new number when the caches stamp it.
  ++frame_;
  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
  gl_.Viewport(0, 0, width, height);
  gl_.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  // Clear obeys the write masks, and blended draws leave depth writing off, so it must be turned
  // on again or the old depth would survive into this frame.
  gl_.DepthMask(GL_TRUE);
  gl_.ClearColor(background.r, background.g, background.b, 1.0f);
  gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  gl_.ActiveTexture(GL_TEXTURE0);
}

void RenderDevice::setView(int x, int y, int width, int height, const Color& background) {
  gl_.Viewport(x, y, width, height);
  // Clear ignores the viewport but obeys the scissor box, which keeps this view's background from
  // wiping the rest of the window.
  gl_.Enable(GL_SCISSOR_TEST);
  gl_.Scissor(x, y, width, height);
  gl_.ClearColor(background.r, background.g, background.b, 1.0f);
  gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  gl_.Disable(GL_SCISSOR_TEST);
}

void RenderDevice::setView(const FrameView& view, const RenderSettings& s) {
  // Uniform values stay with their program, so the ones that hold for a whole view are set once
  // here and the draws add only what differs. Each program must be in use while its values are
  // set.
  meshProgram_.use(gl_);
  meshProgram_.set(gl_, "u_viewProj", view.viewProjection);
  // A zero vector can't be normalized, so the light then comes from straight above: the direction
  // (0, −1, 0) becomes (0, 1, 0) towards the sun.
  const Vector3 sun = glm::length(s.sunDirection) > 0.0f ? glm::normalize(s.sunDirection) : Vector3(0, -1, 0);
  meshProgram_.set(gl_, "u_toSun", -sun);
  meshProgram_.set(gl_, "u_sunColor", Vector3(s.sunColor.r, s.sunColor.g, s.sunColor.b) * s.sunIntensity);
  meshProgram_.set(gl_, "u_skyAmbient", Vector3(s.skyAmbient.r, s.skyAmbient.g, s.skyAmbient.b));
  meshProgram_.set(gl_, "u_groundAmbient", Vector3(s.groundAmbient.r, s.groundAmbient.g, s.groundAmbient.b));
  meshProgram_.set(gl_, "u_cameraPosition", view.cameraPosition);
  // The third component is the fog switch, 1 for on and 0 for off, beside the start and end
  // distances.
  meshProgram_.set(gl_, "u_fog", Vector3(s.fogStart, s.fogEnd, s.fog ? 1.0f : 0.0f));
  meshProgram_.set(gl_, "u_fogColor", Vector3(s.fogColor.r, s.fogColor.g, s.fogColor.b));
  meshProgram_.set(gl_, "u_texture", 0);

  colorProgram_.use(gl_);
  colorProgram_.set(gl_, "u_viewProj", view.viewProjection);

  billboardProgram_.use(gl_);
  billboardProgram_.set(gl_, "u_viewProj", view.viewProjection);
  billboardProgram_.set(gl_, "u_cameraRight", view.cameraRight);
  billboardProgram_.set(gl_, "u_cameraUp", view.cameraUp);
  billboardProgram_.set(gl_, "u_texture", 0);
}

// Must run before the drawMesh calls that refer to these instances by `first` and `count`.
void RenderDevice::uploadInstances(const std::vector<MeshInstance>& instances) {
  upload(instanceBuffer_, instances.data(), instances.size() * sizeof(MeshInstance), instanceCapacity_);
}

void RenderDevice::drawMesh(const Mesh& mesh, const Material& material, std::size_t first, std::size_t count,
                            Pass pass, RenderStats& stats) {
  if (count == 0 || mesh.indices().empty()) return;
  // This may upload the mesh, which binds other buffers and leaves no vertex array bound, so it
  // comes before the bindings below.
  const GpuMesh& gpu = meshes_.get(gl_, mesh, frame_);
  const bool blended = pass != Pass::Opaque;
  setBlend(blended);
  // Blended surfaces are tested against the depth buffer but don't write to it, so they don't hide
  // each other; their order is up to the caller.
  setDepth(true, !blended);
  setCull(!material.doubleSided);
  if (pass == Pass::Shadow) {
    gl_.Enable(GL_POLYGON_OFFSET_FILL);
    // The negative offset pulls shadows slightly towards the viewer, so they win the depth test
    // against ground at the same depth instead of flickering.
    gl_.PolygonOffset(-1.0f, -2.0f);
  } else {
    gl_.Disable(GL_POLYGON_OFFSET_FILL);
  }

  meshProgram_.use(gl_);
  meshProgram_.set(gl_, "u_color", material.color);
  meshProgram_.set(gl_, "u_unlit", material.unlit ? 1.0f : 0.0f);
  const GLuint texture = material.texture ? textureFor(material.texture.get()) : whiteTexture_;
  meshProgram_.set(gl_, "u_useTexture", texture != whiteTexture_ ? 1.0f : 0.0f);
  gl_.BindTexture(GL_TEXTURE_2D, texture);

  gl_.BindVertexArray(gpu.vertexArray);
  gl_.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // The draw call takes no first instance, so the attribute pointers are moved instead: `first` =
  // 3 starts three strides into the buffer. That is why they are set again for each draw.
  const std::size_t base = first * sizeof(MeshInstance);
  const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
  // A matrix attribute takes one location per column, so the transform fills 3 to 6 and the tint
  // follows at 7. Column 2, for example, goes to location 5, two Vector4 sizes past the base.
  for (GLuint column = 0; column < 4; ++column) {
    gl_.EnableVertexAttribArray(3 + column);
    gl_.VertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, stride,
                            Offset(base + column * sizeof(Vector4)));
    // A divisor of 1 moves the attribute on once per instance, so all vertices of one copy share
    // the same transform.
    gl_.VertexAttribDivisor(3 + column, 1);
  }
  gl_.EnableVertexAttribArray(7);
  gl_.VertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(MeshInstance, tint)));
  gl_.VertexAttribDivisor(7, 1);
  gl_.DrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(count));
  gl_.BindVertexArray(0);
  gl_.Disable(GL_POLYGON_OFFSET_FILL);

  stats.drawCalls += 1;
  stats.instances += static_cast<int>(count);
  stats.triangles += static_cast<int>(mesh.triangleCount() * count);
}

void RenderDevice::drawLines(const std::vector<ColorVertex>& vertices, RenderStats& stats) {
  if (vertices.empty()) return;
  upload(lineBuffer_, vertices.data(), vertices.size() * sizeof(ColorVertex), lineCapacity_);
  setBlend(true);
  // Lines arrive as triangles, three vertices each. Solid geometry in front hides them, but they
  // leave the depth buffer unchanged.
  setDepth(true, false);
  setCull(false);
  colorProgram_.use(gl_);
  gl_.BindVertexArray(lineArray_);
  gl_.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
  gl_.BindVertexArray(0);
  stats.drawCalls += 1;
  stats.triangles += static_cast<int>(vertices.size() / 3);
}

void RenderDevice::uploadBillboards(const std::vector<BillboardInstance>& billboards) {
  upload(billboardBuffer_, billboards.data(), billboards.size() * sizeof(BillboardInstance),
         billboardCapacity_);
}

void RenderDevice::drawBillboards(std::size_t first, std::size_t count, const ImageRGBA* texture,
                                  BillboardBlend blend, RenderStats& stats) {
  if (count == 0) return;
  setBlend(true, blend == BillboardBlend::Additive);
  setDepth(true, false);
  setCull(false);
  billboardProgram_.use(gl_);
  const GLuint t = textureFor(texture);
  billboardProgram_.set(gl_, "u_useTexture", t != whiteTexture_ ? 1.0f : 0.0f);
  gl_.BindTexture(GL_TEXTURE_2D, t);
  gl_.BindVertexArray(billboardArray_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, billboardBuffer_);
  // As in drawMesh, the start of the range is folded into the pointers, so several batches can
  // share one upload.
  const std::size_t base = first * sizeof(BillboardInstance);
  const auto stride = static_cast<GLsizei>(sizeof(BillboardInstance));
  gl_.EnableVertexAttribArray(1);
  gl_.VertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(BillboardInstance, centerSize)));
  gl_.VertexAttribDivisor(1, 1);
  gl_.EnableVertexAttribArray(2);
  gl_.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(BillboardInstance, color)));
  gl_.VertexAttribDivisor(2, 1);
  gl_.EnableVertexAttribArray(3);
  gl_.VertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(BillboardInstance, rotationRadians)));
  gl_.VertexAttribDivisor(3, 1);
  // Each billboard is the six stored corners, two triangles, repeated `count` times.
  gl_.DrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(count));
  gl_.BindVertexArray(0);
  stats.drawCalls += 1;
  stats.instances += static_cast<int>(count);
  stats.triangles += static_cast<int>(2 * count);
}

void RenderDevice::drawOverlay(const OverlayGeometry& overlay, int width, int height, RenderStats& stats) {
  const auto& vertices = overlay.vertices();
  if (vertices.empty()) return;
  upload(overlayBuffer_, vertices.data(), vertices.size() * sizeof(OverlayVertex), overlayCapacity_);
  setBlend(true);
  // With no depth test, later runs cover earlier ones, so the order of the runs decides what is on
  // top.
  setDepth(false, false);
  setCull(false);
  overlayProgram_.use(gl_);
  overlayProgram_.set(gl_, "u_screenSize", Vector2(static_cast<float>(width), static_cast<float>(height)));
  overlayProgram_.set(gl_, "u_texture", 0);
  gl_.BindVertexArray(overlayArray_);
  // All runs lie in the single upload above, and each draws its own range of vertices. A new run
  // means a new texture binding and one more draw call.
  for (const OverlayRun& run : overlay.runs()) {
    gl_.BindTexture(GL_TEXTURE_2D, textureFor(run.image));
    gl_.DrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
    stats.drawCalls += 1;
    stats.triangles += static_cast<int>(run.count / 3);
  }
  gl_.BindVertexArray(0);
}

ImageRGBA RenderDevice::readPixels(int width, int height) {
  ImageRGBA image;
  if (width <= 0 || height <= 0) return image;
  image.width = width;
  image.height = height;
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height));
  gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // Rows are packed without padding, which matches the `row` size used for the buffer and the
  // copies.
  gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl_.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  image.pixels.resize(bottomUp.size());
  for (int y = 0; y < height; ++y) {
    // GL returns the bottom row first, while the image starts at the top, so rows are copied in
    // reverse: with a height of 3, row 0 comes from row 2.
    std::memcpy(image.pixels.data() + static_cast<std::size_t>(y) * row,
                bottomUp.data() + static_cast<std::size_t>(height - 1 - y) * row, row);
  }
  // A window shows no transparency; keep the picture opaque whatever the blending left in alpha.
  for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
  return image;
}

void RenderDevice::endFrame() {
  // One check a frame: cheap, and a mistake shows in the log instead of as a blank screen.
  const GLenum error = gl_.GetError();
  // The same error in successive frames is logged once. A frame without an error resets
  // `lastError_`, so a later return is logged again.
  if (error != GL_NO_ERROR && error != lastError_) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", error);
    Debug::LogWarning(std::string("GL error ") + code + " while drawing frame " + std::to_string(frame_));
  }
  lastError_ = error;
  // The caches are swept only every 60th frame, so meshes can outlive the limit a little: one last
  // used in frame 100 passes the sweep at 360 and goes at 420, the first where 100 + 300 is less
  // than the frame.
  if (frame_ % 60 != 0) return;
  meshes_.evict(gl_, frame_, kKeepFrames);
  textures_.evict(gl_, frame_, kKeepFrames);
}

}  // namespace rp

#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/render/BillboardBatch.h"
#include "engine/render/Display.h"
#include "engine/render/LineGeometry.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/OverlayGeometry.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderStats.h"

namespace rp {

class Camera;
class Engine;
class GraphicsContext;
class LineRenderer;
class MeshRenderer;

// The forward renderer: every frame it draws what the main camera sees (solid meshes in instanced
// batches, blob shadows, lines, then transparent meshes and billboards back to front) and the Display's
// screen-space layer on top. Without a GL context (headless) it draws nothing and costs nothing.
class Renderer : public EngineSystem {
 public:
  explicit Renderer(Engine& engine);
  ~Renderer() override;

  int order() const override { return 1000; }
  void onFrameStart() override;
  void onRender() override;
  void onSceneUnloaded() override;

  // Draws into `context` from now on (its GL context must be creatable current); false with a log line
  // when the context cannot serve (missing functions, shaders that do not compile).
  bool attach(GraphicsContext& context);
  // Lets go of the context, deleting the GPU objects while it is still current.
  void detach();
  // The context died before it could detach: forget its GPU objects without touching GL.
  void abandonContext();
  bool hasContext() const { return context_ != nullptr; }
  // "OpenGL ES 3.2 Mesa … on llvmpipe …", empty without a context.
  const std::string& contextDescription() const { return device_.description(); }

  RenderSettings& settings() { return settings_; }
  Camera* mainCamera() const;
  const std::vector<Camera*>& cameras() const { return cameras_; }

  // Particles for this frame: submit any time before the renderer draws (its onRender, order 1000);
  // the batches are drawn once and dropped.
  void submitBillboards(BillboardBatch batch);

  // What the last drawn frame cost.
  const RenderStats& stats() const { return stats_; }
  // Waits for the GPU to finish the frame (timing measurements); nothing without a context.
  void finishFrame();
  // The frame last drawn, rows from the top; empty (with a log line) without a context.
  ImageRGBA captureFrame();
  // Writes the next drawn frame to a PNG file.
  void requestScreenshot(std::filesystem::path path);
  bool screenshotPending() const { return screenshotPath_.has_value(); }
  // Whether the last requested screenshot reached its file (nothing before the first).
  std::optional<bool> lastScreenshotWritten() const { return lastScreenshotWritten_; }

  // Components register while they are enabled.
  void add(MeshRenderer& renderer);
  void remove(MeshRenderer& renderer);
  void add(LineRenderer& line);
  void remove(LineRenderer& line);
  void add(Camera& camera);
  void remove(Camera& camera);
  std::size_t meshRendererCount() const { return meshRenderers_.size(); }
  // Meshes and pictures held on the GPU (unused ones leave after a few seconds).
  std::size_t residentMeshes() const { return device_.residentMeshes(); }
  std::size_t residentTextures() const { return device_.residentTextures(); }

 private:
  struct Batch {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    std::vector<MeshInstance> instances;
  };
  struct BatchKey {
    const Mesh* mesh;
    const Material* material;
    bool operator==(const BatchKey&) const = default;
  };
  struct BatchKeyHash {
    std::size_t operator()(const BatchKey& k) const {
      return std::hash<const void*>()(k.mesh) * 31u ^ std::hash<const void*>()(k.material);
    }
  };
  // A transparent mesh instance or a billboard batch, drawn in order of distance.
  struct BlendedItem {
    float depth = 0.0f;
    const Mesh* mesh = nullptr;  // null: billboard batch `batch`
    const Material* material = nullptr;
    MeshInstance instance;
    std::size_t batch = 0;
  };
  struct BillboardRun {
    std::size_t first = 0;
    std::size_t count = 0;
    const BillboardBatch* batch = nullptr;  // the first batch of its look
  };
  // The billboards of every batch of one look, with their depths.
  struct BillboardGroup {
    const BillboardBatch* batch = nullptr;
    std::vector<std::pair<float, const Billboard*>> members;
  };

  template <class T>
  static void AddToList(std::vector<T*>& list, T& item);
  template <class T>
  static void RemoveFromList(std::vector<T*>& list, T& item);

  void drawFrame();
  void drawScene(const Camera& camera);
  void uploadInstances();
  void drawBlended();
  void collectMeshes(const Camera& camera, const Matrix4& viewProjection);
  void addBlobShadow(const MeshRenderer& renderer, const Matrix4& model);
  void collectBillboards(const Camera& camera);
  // A material of the same look with a white colour: meshes that differ only in colour share its
  // draws, each instance carrying its own colour.
  const Material* lookOf(const Material& material);
  void collectLines(const Camera& camera);
  void takePendingScreenshot();
  void createShadowResources();

  Engine& engine_;
  GraphicsContext* context_ = nullptr;
  RenderDevice device_;
  RenderSettings settings_;
  RenderStats stats_;

  std::vector<MeshRenderer*> meshRenderers_;
  std::vector<LineRenderer*> lines_;
  std::vector<Camera*> cameras_;
  std::vector<BillboardBatch> billboards_;
  std::vector<std::unique_ptr<Material>> looks_;

  // Reused every frame so a steady scene allocates nothing.
  std::vector<Batch> batches_;
  std::unordered_map<BatchKey, std::size_t, BatchKeyHash> batchIndex_;
  std::vector<MeshInstance> shadows_;
  std::vector<BlendedItem> blended_;
  std::vector<MeshInstance> instances_;
  std::vector<std::size_t> batchFirsts_;
  std::size_t shadowFirst_ = 0;
  std::size_t blendedFirst_ = 0;
  std::vector<BillboardGroup> billboardGroups_;
  std::vector<Vector3> linePoints_;
  std::vector<BillboardInstance> billboardInstances_;
  std::vector<BillboardRun> billboardRuns_;
  std::vector<ColorVertex> lineVertices_;
  OverlayGeometry overlay_;

  std::shared_ptr<Mesh> shadowQuad_;
  std::shared_ptr<Material> shadowMaterial_;

  std::optional<std::filesystem::path> screenshotPath_;
  std::optional<bool> lastScreenshotWritten_;
};

}  // namespace rp

/*
 * Turns the registered cameras, meshes and lines, plus the billboards submitted since the last
 * render, into draw calls on one RenderDevice. Nothing is drawn until attach() has bound a
 * context; from then on onRender() runs drawFrame(), which clears, draws the scene, then the
 * overlay. The scene is first collected into batches, shadows and depth-sorted blended items, then
 * uploaded in one instance buffer, then drawn by offsets into it. Collecting, sorting, uploading
 * and drawing must therefore stay in that order. Meshes, lines and cameras stay registered between
 * frames, while billboards must be submitted again for each one.
 */
#include "engine/render/Renderer.h"

#include "engine/render/ParticleBillboards.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/ImageFile.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace rp {

namespace {
// Blob shadows fade out over this height above the ground.
constexpr float kShadowFadeHeight = 6.0f;
// Keeps the shadow quad just above blobShadowHeight; at the same height it would share a plane
// with the ground and flicker against it.
constexpr float kShadowLift = 0.02f;

// Largest axis scale of a model matrix, read from the lengths of its first three columns: a scale
// of (1, 3, 2) gives 3. collectMeshes uses it to grow a bounding radius.
float MaxScale(const Matrix4& m) {
  return std::max({glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2]))});
}
}  // namespace

// The registration lists keep a slot in each component for O(1) removal.
template <class T>
void Renderer::AddToList(std::vector<T*>& list, T& item) {
  // An item that already has a slot is left alone, so adding twice does not list it twice.
  if (item.slot_ != T::kNoSlot) return;
  item.slot_ = list.size();
  list.push_back(&item);
}

// Fills the gap with the last item instead of shifting the rest, so the list's order changes:
// removing b from [a, b, c, d] leaves [a, d, c], and d takes slot 1.
template <class T>
void Renderer::RemoveFromList(std::vector<T*>& list, T& item) {
  const std::size_t slot = item.slot_;
  if (slot == T::kNoSlot || slot >= list.size() || list[slot] != &item) return;
  list[slot] = list.back();
  list[slot]->slot_ = slot;
  list.pop_back();
  // Has to come after the swap: when the item is itself the last one, the lines above write its
  // old slot back into it.
  item.slot_ = T::kNoSlot;
}

Renderer::Renderer(Engine& engine) : engine_(engine) {
  createShadowResources();
}

// Components that outlive the renderer are marked as unregistered, or add() would later ignore
// them. detach() then needs the attached context to be alive still.
Renderer::~Renderer() {
  for (MeshRenderer* r : meshRenderers_) r->slot_ = MeshRenderer::kNoSlot;
  for (LineRenderer* l : lines_) l->slot_ = LineRenderer::kNoSlot;
  for (Camera* c : cameras_) c->slot_ = Camera::kNoSlot;
  detach();
}

void Renderer::createShadowResources() {
  // A soft round spot: opaque in the middle, fading to nothing at the rim.
  auto image = std::make_shared<ImageRGBA>();
  constexpr int kSize = 64;
  image->width = image->height = kSize;
  image->pixels.resize(kSize * kSize * 4);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // Maps pixel centres to the range -1 to 1, so the spot is symmetric: x = 0 gives about
      // -0.984 and x = 63 about 0.984.
      const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f;
      const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f;
      const float r = std::sqrt(dx * dx + dy * dy);
      // Stays 1 up to a radius of 0.4, then falls to 0 at radius 1; the corners lie beyond 1 and
      // are clamped to 0.
      const float a = math::Clamp01((1.0f - r) / 0.6f);
      std::uint8_t* p = &image->pixels[static_cast<std::size_t>(y * kSize + x) * 4];
      p[0] = p[1] = p[2] = 255;
      // Smoothstep rounds off both ends of the ramp so no ring shows: a = 0.5 stays 0.5 and is
      // stored as 128.
      p[3] = static_cast<std::uint8_t>(std::lround(a * a * (3.0f - 2.0f * a) * 255.0f));
    }
  }
  shadowQuad_ = MeshBuilder::Plane(1.0f, 1.0f);
  shadowMaterial_ = Material::Transparent(Color{0.0f, 0.0f, 0.0f, 1.0f});
  shadowMaterial_->texture = image;
}

// Binds the renderer to a context, which the caller has made current. Attaching the same one again
// does nothing. The old context is released before the new one is tried, so after a failure the
// renderer has no context at all.
bool Renderer::attach(GraphicsContext& context) {
  if (context_ == &context) return true;
  detach();
  std::string error;
  if (!device_.create(context, error)) {
    Debug::LogError("renderer: cannot draw with this GL context: " + error);
    device_.abandon();
    return false;
  }
  // A context serves one renderer. The previous one forgets its objects here, and because that
  // also clears context.renderer_, the new owner must be set afterwards.
  if (context.renderer_ != nullptr && context.renderer_ != this) context.renderer_->abandonContext();
  context_ = &context;
  context.renderer_ = this;
  engine_.system<Display>().setSize(context.drawableWidth(), context.drawableHeight());
  engine_.system<ParticleBillboards>();
  Debug::Log("renderer: " + device_.description());
  return true;
}

// The context is made current first because destroy() deletes GL objects in it. Without a context
// this does nothing, so attach() and the destructor can call it unconditionally.
void Renderer::detach() {
  if (context_ == nullptr) return;
  context_->makeCurrent();
  device_.destroy();
  context_->renderer_ = nullptr;
  context_ = nullptr;
}

void Renderer::abandonContext() {
  device_.abandon();
  if (context_ != nullptr) context_->renderer_ = nullptr;
  context_ = nullptr;
}

// A tagged camera wins over registration order. The result is null when no camera is registered,
// and drawFrame() then skips the scene but still draws the overlay.
Camera* Renderer::mainCamera() const {
  for (Camera* c : cameras_) {
    if (c->CompareTag("MainCamera")) return c;
  }
  return cameras_.empty() ? nullptr : cameras_.front();
}

void Renderer::add(MeshRenderer& r) {
  AddToList(meshRenderers_, r);
}
void Renderer::remove(MeshRenderer& r) {
  RemoveFromList(meshRenderers_, r);
}
void Renderer::add(LineRenderer& l) {
  AddToList(lines_, l);
}
void Renderer::remove(LineRenderer& l) {
  RemoveFromList(lines_, l);
}

// Cameras keep their order: the first one enabled is the main camera when none is tagged.
void Renderer::add(Camera& c) {
  if (c.slot_ != Camera::kNoSlot) return;
  // For cameras the slot only marks registration and is not an index, so remove() searches the
  // list and erasing needs no renumbering.
  c.slot_ = 0;
  cameras_.push_back(&c);
}

void Renderer::remove(Camera& c) {
  if (c.slot_ == Camera::kNoSlot) return;
  cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), &c), cameras_.end());
  c.slot_ = Camera::kNoSlot;
}

void Renderer::submitBillboards(BillboardBatch batch) {
  if (!batch.billboards.empty()) billboards_.push_back(std::move(batch));
}

void Renderer::onFrameStart() {
  if (context_ != nullptr)
    engine_.system<Display>().setSize(context_->drawableWidth(), context_->drawableHeight());
}

void Renderer::onSceneUnloaded() {
  settings_ = RenderSettings();
  billboards_.clear();
  // Batches kept from the last frame still hold pointers to these looks; collectMeshes() drops the
  // ones that receive no instance before anything is drawn.
  looks_.clear();
}

// Finds the shared material for everything but colour, so a red and a blue copy of one mesh fall
// into one batch and carry their colours per instance. A new Material field that affects drawing
// must be compared here too, or materials differing only in that field would be drawn alike.
const Material* Renderer::lookOf(const Material& material) {
  for (const auto& look : looks_) {
    if (look->texture == material.texture && look->unlit == material.unlit &&
        look->transparent == material.transparent && look->doubleSided == material.doubleSided)
      return look.get();
  }
  // Each look is allocated separately because batches and blended items keep raw pointers to it,
  // which must survive the growth of looks_.
  auto look = std::make_unique<Material>(material);
  look->color = Color{};
  looks_.push_back(std::move(look));
  return looks_.back().get();
}

void Renderer::onRender() {
  if (context_ != nullptr) {
    context_->makeCurrent();
    drawFrame();
  } else if (screenshotPath_) {
    // A request that cannot be met is reported as failed at once instead of waiting for a context.
    Debug::LogError("screenshot " + screenshotPath_->string() +
                    " not taken: nothing is drawn without a window");
    screenshotPath_.reset();
    lastScreenshotWritten_ = false;
  }
  // Cleared even when nothing was drawn, or submissions would pile up while there is no context.
  // It must follow drawFrame(), whose groups and runs point into this list.
  billboards_.clear();
}

void Renderer::drawFrame() {
  stats_ = {};
  Camera* camera = mainCamera();
  const Display& display = engine_.system<Display>();
  const Color background = camera ? camera->backgroundColor : Color{0.0f, 0.0f, 0.0f, 1.0f};
  if (display.letterboxed()) {
    // The whole drawable is cleared to black for the bars, then only the view inside it to the
    // camera's background.
    device_.beginFrame(context_->drawableWidth(), context_->drawableHeight(), Color{0.0f, 0.0f, 0.0f, 1.0f});
    device_.setView(static_cast<int>(display.viewOffset().x), static_cast<int>(display.viewOffset().y),
                    display.width(), display.height(), background);
  } else {
    device_.beginFrame(context_->drawableWidth(), context_->drawableHeight(), background);
  }
  if (camera != nullptr) drawScene(*camera);
  overlay_.build(display.overlay());
  const int before = stats_.drawCalls;
  device_.drawOverlay(overlay_, display.width(), display.height(), stats_);
  stats_.overlayDrawCalls = stats_.drawCalls - before;
  // Taken after the overlay so that the picture includes it.
  takePendingScreenshot();
  device_.endFrame();
}

void Renderer::drawScene(const Camera& camera) {
  const Matrix4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
  const Transform* eye = camera.transform();
  device_.setView({viewProjection, eye->position(), eye->right(), eye->up()}, settings_);

  collectMeshes(camera, viewProjection);
  collectBillboards(camera);
  // Must precede uploadInstances(), since drawBlended() walks the items and the uploaded instances
  // in step. Being stable, it keeps items of equal depth in the same order from frame to frame if
  // they were collected so.
  std::stable_sort(blended_.begin(), blended_.end(),
                   [](const BlendedItem& a, const BlendedItem& b) { return a.depth > b.depth; });
  uploadInstances();

  for (std::size_t i = 0; i < batches_.size(); ++i) {
    const Batch& b = batches_[i];
    device_.drawMesh(*b.mesh, *b.material, batchFirsts_[i], b.instances.size(), RenderDevice::Pass::Opaque,
                     stats_);
  }
  device_.drawMesh(*shadowQuad_, *shadowMaterial_, shadowFirst_, shadows_.size(), RenderDevice::Pass::Shadow,
                   stats_);
  collectLines(camera);
  device_.drawLines(lineVertices_, stats_);
  // The counters were zeroed at the start of drawFrame(), so the running total is the scene's
  // share here; the blended share is the growth after it.
  stats_.sceneDrawCalls = stats_.drawCalls;
  drawBlended();
  stats_.blendedDrawCalls = stats_.drawCalls - stats_.sceneDrawCalls;
}

// One upload a frame: the solid batches, then the shadows, then the transparent instances far to near.
void Renderer::uploadInstances() {
  instances_.clear();
  batchFirsts_.clear();
  for (const Batch& b : batches_) {
    // Batches of 3 and 2 instances followed by 4 shadows give firsts 0 and 3, shadowFirst_ 5 and
    // blendedFirst_ 9.
    batchFirsts_.push_back(instances_.size());
    instances_.insert(instances_.end(), b.instances.begin(), b.instances.end());
  }
  shadowFirst_ = instances_.size();
  instances_.insert(instances_.end(), shadows_.begin(), shadows_.end());
  blendedFirst_ = instances_.size();
  for (const BlendedItem& item : blended_) {
    // Billboard items have no mesh and take no place here; drawBlended() likewise advances its
    // offset only for meshes.
    if (item.mesh != nullptr) instances_.push_back(item.instance);
  }
  device_.uploadInstances(instances_);
  device_.uploadBillboards(billboardInstances_);
}

// Consecutive transparent instances of one mesh and material go in one draw.
void Renderer::drawBlended() {
  std::size_t next = blendedFirst_;
  for (std::size_t i = 0; i < blended_.size();) {
    const BlendedItem& item = blended_[i];
    if (item.mesh == nullptr) {
      const BillboardRun& run = billboardRuns_[item.batch];
      device_.drawBillboards(run.first, run.count, run.batch->texture.get(), run.batch->blend, stats_);
      ++i;
      continue;
    }
    // Only neighbours are merged, which keeps the far-to-near order. Items A, A, billboards, A
    // starting at 9 draw two from 9, then the billboards, then one from 11.
    std::size_t j = i + 1;
    while (j < blended_.size() && blended_[j].mesh == item.mesh && blended_[j].material == item.material) ++j;
    device_.drawMesh(*item.mesh, *item.material, next, j - i, RenderDevice::Pass::Transparent, stats_);
    next += j - i;
    i = j;
  }
}

void Renderer::collectMeshes(const Camera& camera, const Matrix4& viewProjection) {
  // Only the instances are emptied; the batches stay, so a mesh drawn every frame reuses its entry
  // and its memory.
  for (Batch& b : batches_) b.instances.clear();
  shadows_.clear();
  blended_.clear();
  const Frustum frustum(viewProjection);
  const Vector3 eye = camera.transform()->position();
  const Vector3 forward = camera.transform()->forward();

  for (const MeshRenderer* r : meshRenderers_) {
    const Mesh* mesh = r->mesh().get();
    const Material* material = r->material().get();
    if (mesh == nullptr || material == nullptr || r->transform() == nullptr) continue;
    const Matrix4 model = r->transform()->localToWorldMatrix();
    // Comes before the frustum test because a shadow on the ground can be in view while the mesh
    // above it is not.
    if (r->castsBlobShadow) addBlobShadow(*r, model);
    const Vector3 center = Vector3(model * Vector4(mesh->bounds().center(), 1.0f));
    if (!frustum.intersectsSphere(center, mesh->boundingRadius() * MaxScale(model))) continue;

    const Material* look = lookOf(*material);
    if (material->transparent) {
      // Depth is measured along the view direction, not as distance from the eye; billboards use
      // the same measure, so the two can be sorted together.
      blended_.push_back({glm::dot(center - eye, forward), mesh, look, {model, material->color}, 0});
      continue;
    }
    // The size is the index the new batch is about to get, so the push must follow directly
    // whenever the key was added.
    auto [it, added] = batchIndex_.try_emplace(BatchKey{mesh, look}, batches_.size());
    if (added) batches_.push_back({mesh, look, {}});
    batches_[it->second].instances.push_back({model, material->color});
  }

  // Batches unused this frame are dropped, so stale keys never outlive their meshes' frame.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < batches_.size(); ++i) {
    if (!batches_[i].instances.empty()) {
      if (kept != i) batches_[kept] = std::move(batches_[i]);
      ++kept;
    }
  }
  // Compaction has moved batches to lower positions, so the old indices are wrong and the map is
  // rebuilt.
  if (kept != batches_.size()) {
    batches_.resize(kept);
    batchIndex_.clear();
    for (std::size_t i = 0; i < batches_.size(); ++i)
      batchIndex_[BatchKey{batches_[i].mesh, batches_[i].material}] = i;
  }
}

void Renderer::addBlobShadow(const MeshRenderer& r, const Matrix4& model) {
  const Vector3 position(model[3]);
  const float height = std::max(0.0f, position.y - settings_.blobShadowHeight);
  // Fades linearly with height: 1.5 above the ground gives 0.75, which at strength 0.4 makes an
  // alpha of 0.3. From 6 up there is no shadow, and below the ground it has full strength.
  const float fade = 1.0f - height / kShadowFadeHeight;
  if (fade <= 0.0f) return;
  float radius = r.blobShadowRadius;
  // A radius set by hand follows the parent's scale, not the renderer's own: 0.5 under a parent
  // scaled (2, 1, 3) becomes 1.5.
  if (radius > 0.0f && r.transform()->parent() != nullptr) {
    const Vector3 scale = r.transform()->parent()->lossyScale();
    radius *= std::max(std::abs(scale.x), std::abs(scale.z));
  }
  // With no radius given, half the larger scaled horizontal extent is used: bounds 2 wide and 1
  // deep at scale 1 give a radius of 1.
  if (radius <= 0.0f) {
    const Vector3 size = r.mesh()->bounds().size();
    radius =
        0.5f * std::max(size.x * glm::length(Vector3(model[0])), size.z * glm::length(Vector3(model[2])));
  }
  if (radius <= 0.0f) return;
  Matrix4 m(1.0f);
  // The quad is one unit wide, so it is scaled by the diameter. The model's rotation is left out,
  // which keeps the shadow flat.
  m[0][0] = m[2][2] = radius * 2.0f;
  m[3] = Vector4(position.x, settings_.blobShadowHeight + kShadowLift, position.z, 1.0f);
  shadows_.push_back({m, Color{1.0f, 1.0f, 1.0f, settings_.blobShadowStrength * fade}});
}

// Particles of one picture and blend go in one draw, whichever effect they belong to: blended ones sorted
// far to near among themselves, added light in any order.
void Renderer::collectBillboards(const Camera& camera) {
  billboardInstances_.clear();
  billboardRuns_.clear();
  billboardGroups_.clear();
  const Vector3 eye = camera.transform()->position();
  const Vector3 forward = camera.transform()->forward();
  for (const BillboardBatch& batch : billboards_) {
    if (batch.billboards.empty()) continue;
    auto group = std::find_if(billboardGroups_.begin(), billboardGroups_.end(), [&](const BillboardGroup& g) {
      return g.batch->texture == batch.texture && g.batch->blend == batch.blend;
    });
    if (group == billboardGroups_.end()) {
      billboardGroups_.push_back({&batch, {}});
      // The push may have moved the vector's storage, so the iterator is taken anew.
      group = billboardGroups_.end() - 1;
    }
    for (const Billboard& b : batch.billboards) {
      group->members.push_back({glm::dot(b.position - eye, forward), &b});
    }
  }
  for (BillboardGroup& group : billboardGroups_) {
    if (group.batch->blend == BillboardBlend::Alpha) {
      std::stable_sort(group.members.begin(), group.members.end(),
                       [](const auto& a, const auto& b) { return a.first > b.first; });
    }
    const std::size_t first = billboardInstances_.size();
    float depthSum = 0.0f;
    for (const auto& [depth, b] : group.members) {
      depthSum += depth;
      billboardInstances_.push_back(
          {Vector4(b->position, b->size), b->color, b->rotationDegrees * math::kDeg2Rad});
    }
    BlendedItem item;
    // The whole group sorts against transparent meshes by its average depth: particles at 4 and 10
    // count as 7, drawn after a mesh at 8 and before one at 6. Empty batches were skipped above,
    // so the divisor is at least 1.
    item.depth = depthSum / static_cast<float>(group.members.size());
    item.batch = billboardRuns_.size();
    blended_.push_back(item);
    billboardRuns_.push_back({first, group.members.size(), group.batch});
  }
}

void Renderer::collectLines(const Camera& camera) {
  lineVertices_.clear();
  const Vector3 eye = camera.transform()->position();
  // A member serves as scratch space so its memory is reused across lines and frames; each line's
  // points are appended before the next one overwrites them.
  std::vector<Vector3>& world = linePoints_;
  for (const LineRenderer* line : lines_) {
    if (line->positions().size() < 2) continue;
    const std::vector<Vector3>* points = &line->positions();
    if (!line->useWorldSpace && line->transform() != nullptr) {
      const Matrix4 m = line->transform()->localToWorldMatrix();
      world.clear();
      for (const Vector3& p : line->positions()) world.emplace_back(m * Vector4(p, 1.0f));
      points = &world;
    }
    LineGeometry::Append(*points, {line->width, line->color, line->style, line->dashLength, line->gapLength},
                         eye, lineVertices_);
  }
}

// Reads back what the framebuffer holds, without drawing anew, and covers the full drawable
// including any letterbox bars. Without a context the image is empty.
ImageRGBA Renderer::captureFrame() {
  if (context_ == nullptr) {
    Debug::LogWarning("captureFrame: no GL context, so no frame");
    return {};
  }
  context_->makeCurrent();
  return device_.readPixels(context_->drawableWidth(), context_->drawableHeight());
}

void Renderer::finishFrame() {
  if (context_ == nullptr) return;
  context_->makeCurrent();
  device_.finish();
}

// Only one request is held, so a second one before the next render replaces the first.
void Renderer::requestScreenshot(std::filesystem::path path) {
  screenshotPath_ = std::move(path);
}

void Renderer::takePendingScreenshot() {
  if (!screenshotPath_) return;
  const std::filesystem::path path = std::move(*screenshotPath_);
  // Cleared before the write, so a failed write is recorded in lastScreenshotWritten_ and not
  // tried again next frame.
  screenshotPath_.reset();
  const ImageRGBA frame = device_.readPixels(context_->drawableWidth(), context_->drawableHeight());
  lastScreenshotWritten_ = ImageFile::WritePng(frame, path);
  if (*lastScreenshotWritten_) Debug::Log("screenshot written to " + path.string());
}

}  // namespace rp

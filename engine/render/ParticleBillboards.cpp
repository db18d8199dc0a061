/*
 * Turns each particle system's live particles into one billboard batch, since blending is chosen
 * per batch, and submits it to the renderer. Nothing is done without a renderer, a particle world
 * or a graphics context.
 */
#include "engine/render/ParticleBillboards.h"

#include "engine/core/Engine.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleWorld.h"
#include "engine/render/Renderer.h"

namespace rp {

namespace {

Color Tinted(const Color& c, const Color& tint) {
  return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
}

// A stretched particle becomes a short trail of dots along its velocity.
void AddStretched(BillboardBatch& batch, const Particle& p, const ParticleSystem::RendererModule& look) {
  const float speed = glm::length(p.velocity);
  const float length = p.size * look.lengthScale + speed * look.velocityScale;
  // Dividing by a speed near zero would give a meaningless direction, so a resting particle stacks
  // its four dots in one place.
  const Vector3 back = speed > 1e-4f ? -p.velocity / speed : Vector3(0.0f);
  constexpr int kDots = 4;
  for (int i = 0; i < kDots; ++i) {
    // `t` takes the values 0, 1/3, 2/3 and 1. For an opaque particle with an opaque tint, alpha
    // falls through 1, 0.8, 0.6 and 0.4, while the size shrinks to 0.6 at the tail.
    const float t = static_cast<float>(i) / (kDots - 1);
    Color c = Tinted(p.color, look.tint);
    c.a *= 1.0f - 0.6f * t;
    batch.billboards.push_back({p.position + back * (length * t), p.size * (1.0f - 0.4f * t), c, 0.0f});
  }
}

}  // namespace

void ParticleBillboards::onRender() {
  Renderer* renderer = engine_.findSystem<Renderer>();
  ParticleWorld* particles = engine_.findSystem<ParticleWorld>();
  if (renderer == nullptr || particles == nullptr || !renderer->hasContext()) return;
  for (const ParticleSystem* system : particles->systems()) {
    if (system == nullptr || system->particleCount() == 0) continue;
    const auto& look = system->renderer;
    BillboardBatch batch;
    batch.blend = look.additive ? BillboardBlend::Additive : BillboardBlend::Alpha;
    batch.billboards.reserve(system->particleCount());
    for (const Particle& p : system->particles()) {
      if (look.mode == ParticleSystem::RenderMode::Stretched) {
        AddStretched(batch, p, look);
      } else {
        batch.billboards.push_back({p.position, p.size, Tinted(p.color, look.tint), 0.0f});
      }
    }
    renderer->submitBillboards(std::move(batch));
  }
}

}  // namespace rp

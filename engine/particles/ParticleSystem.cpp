/*
 * Emits, moves and ages the particles of one effect. Each particle is split over two arrays under
 * one index: motion_ holds the simulated state, in local or world space, and particles_ the age
 * and the values shown in the world. A step in simulate moves the existing particles, emits new
 * ones by the clock time_, marks the shown values stale and then reports collisions. refreshView
 * works those values out only when they are needed. Enabling joins the ParticleWorld, which
 * supplies gravity, seeds and the collision query.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/particles/ParticleCollisionQuery.h"
#include "engine/particles/ParticleWorld.h"

namespace rp {

namespace {

constexpr float kTwoPi = 6.28318530718f;

Color multiply(const Color& a, const Color& b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

Vector3 pointOf(const Matrix4& m, const Vector3& p) {
  return Vector3(m * Vector4(p, 1.0f));
}

}  // namespace

// Copies the settings only: particles, clock, random state and play flags keep their defaults, so
// the copy begins as an effect that has not run.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Behaviour(other),
      main(other.main),
      emission(other.emission),
      shape(other.shape),
      sizeOverLifetime(other.sizeOverLifetime),
      colorOverLifetime(other.colorOverLifetime),
      collision(other.collision),
      renderer(other.renderer) {}

// --- control -----------------------------------------------------------------------------------------

std::vector<ParticleSystem*> ParticleSystem::withChildren() {
  std::vector<ParticleSystem*> all;
  if (gameObject() != nullptr) all = gameObject()->GetComponentsInChildren<ParticleSystem>(false);
  // The search may not return this effect, so it is put in front; the list is therefore never
  // empty.
  if (std::find(all.begin(), all.end(), this) == all.end()) all.insert(all.begin(), this);
  return all;
}

void ParticleSystem::start() {
  if (emitting_) return;
  if (!seeded_) seed();
  playing_ = true;
  emitting_ = true;
  // A negative clock is the start delay: with a delay of 0.5 it runs from -0.5, and emission
  // begins once it passes 0.
  time_ = -std::max(0.0f, main.startDelay);
  emitCarry_ = 0.0;
}

void ParticleSystem::Play() {
  for (ParticleSystem* s : withChildren()) s->start();
}

void ParticleSystem::Stop(bool clear) {
  // Without `clear`, live particles still move and age out, because simulate goes on while any
  // remain.
  for (ParticleSystem* s : withChildren()) {
    s->playing_ = false;
    s->emitting_ = false;
    if (clear) {
      s->particles_.clear();
      s->motion_.clear();
    }
  }
}

void ParticleSystem::Clear() {
  for (ParticleSystem* s : withChildren()) {
    s->particles_.clear();
    s->motion_.clear();
  }
}

void ParticleSystem::Emit(int count) {
  if (transform() == nullptr) return;
  if (!seeded_) seed();
  const Matrix4 toWorld = transform()->localToWorldMatrix();
  for (int i = 0; i < count; ++i) emitOne(toWorld);
  // Makes the new particles get their world position and colour at the next refresh, even if no
  // step runs in between.
  staleView(toWorld);
}

void ParticleSystem::OnEnable() {
  Engine::Current().system<ParticleWorld>().add(this);
  if (main.playOnAwake) start();
}

void ParticleSystem::OnDisable() {
  if (auto* world = Engine::Current().findSystem<ParticleWorld>()) world->remove(this);
  // A hidden effect's particles vanish with it.
  playing_ = false;
  emitting_ = false;
  particles_.clear();
  motion_.clear();
}

// --- random ------------------------------------------------------------------------------------------

void ParticleSystem::seed() {
  // Runs once per effect, before its first emission; a later restart continues the same random
  // sequence.
  random_.seed(Engine::Current().system<ParticleWorld>().nextSeed());
  seeded_ = true;
}

float ParticleSystem::random01() {
  return std::uniform_real_distribution<float>(0.0f, 1.0f)(random_);
}

float ParticleSystem::pick(const Range& r) {
  // An equal or reversed range gives its minimum and draws no random number.
  if (r.max <= r.min) return r.min;
  return r.min + (r.max - r.min) * random01();
}

// --- emission ----------------------------------------------------------------------------------------

void ParticleSystem::emitOne(const Matrix4& toWorld) {
  // At the limit the new particle is dropped, not queued; a negative limit counts as 0.
  if (particles_.size() >= static_cast<std::size_t>(std::max(0, main.maxParticles))) return;
  Vector3 p(0.0f);
  Vector3 dir(0.0f, 0.0f, 1.0f);
  switch (shape.type) {
    case ShapeType::Point:
      break;
    case ShapeType::Sphere:
    case ShapeType::Hemisphere: {
      // A uniform height and a uniform angle spread directions evenly over the sphere; the
      // hemisphere folds the lower half up with abs.
      const float z = 2.0f * random01() - 1.0f;
      const float a = kTwoPi * random01();
      const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
      dir = Vector3(r * std::cos(a), r * std::sin(a), shape.type == ShapeType::Hemisphere ? std::abs(z) : z);
      // The cube root fills the volume evenly: a draw of 0.125 gives half the radius, which
      // encloses an eighth of the volume.
      const float d = shape.emitFromShell ? shape.radius : shape.radius * std::cbrt(random01());
      p = dir * d;
      break;
    }
    case ShapeType::Cone: {
      const float a = kTwoPi * random01();
      // The square root does the same for a disc: a draw of 0.25 gives half the radius.
      const float u = shape.emitFromShell ? 1.0f : std::sqrt(random01());
      const float angle = math::Clamp(shape.angle, 0.0f, 90.0f) * math::kDeg2Rad;
      p = Vector3(std::cos(a), std::sin(a), 0.0f) * (u * shape.radius);
      // With a base the direction widens towards the rim; from a point it spreads over the cone's cap.
      const float tilt =
          shape.radius > 0.0f ? angle * u : std::acos(1.0f - random01() * (1.0f - std::cos(angle)));
      dir = Vector3(std::sin(tilt) * std::cos(a), std::sin(tilt) * std::sin(a), std::cos(tilt));
      break;
    }
    case ShapeType::Box:
      p = Vector3(random01() - 0.5f, random01() - 0.5f, random01() - 0.5f) * shape.boxSize;
      break;
  }
  const Quaternion shapeRotation = math::Euler(shape.rotation);
  const Vector3 localPoint = shapeRotation * p + shape.position;
  const Vector3 localDir = shapeRotation * dir;
  const float speed = pick(main.startSpeed);

  Motion m;
  if (main.simulationSpace == SimulationSpace::Local) {
    m.position = localPoint;
    m.velocity = localDir * speed;
  } else {
    m.position = pointOf(toWorld, localPoint);
    // The matrix's scale would change the speed, so the direction is normalised first; one
    // squashed to nothing gives a particle at rest.
    const Vector3 worldDir = glm::mat3(toWorld) * localDir;
    const float len = glm::length(worldDir);
    m.velocity = len > 1e-6f ? worldDir / len * speed : Vector3(0.0f);
  }
  m.startSize = pick(main.startSize);
  m.startColor = main.startColor;

  Particle particle;
  // The lower bound keeps the age / lifetime division in refreshView valid.
  particle.lifetime = std::max(1e-3f, pick(main.startLifetime));
  particle.size = m.startSize;
  particle.color = m.startColor;
  particles_.push_back(particle);
  motion_.push_back(m);
}

// Advances the clock from `from` to `to`, emitting what falls due, cycle by cycle. With a looping
// cycle of 1, a step from 0.9 to 1.2 covers 0.9 to 1, then 0 to 0.2, and leaves the clock at 0.2.
void ParticleSystem::emitDue(double from, double to, const Matrix4& toWorld) {
  const double cycle = std::max(1e-3f, main.duration);
  if (to <= 0.0) {  // still waiting out the start delay
    time_ = to;
    return;
  }
  double a = std::max(0.0, from);
  double b = to;
  for (int guard = 0; guard < 64; ++guard) {
    const double end = std::min(b, cycle);
    // The fraction is carried over, so low rates survive short steps: a rate of 10 over 0.25 s
    // gives 2.5, so 2 are emitted now and 3 next time.
    emitCarry_ += std::max(0.0f, emission.rateOverTime) * std::max(0.0, end - a);
    const int due = static_cast<int>(std::floor(emitCarry_));
    emitCarry_ -= due;
    for (int i = 0; i < due; ++i) emitOne(toWorld);
    for (const Burst& burst : emission.bursts) {
      // Half-open, so a burst on the border of two steps fires once, in the later one.
      if (burst.time >= a && burst.time < end) {
        for (int i = 0; i < burst.count; ++i) emitOne(toWorld);
      }
    }
    if (b < cycle) break;
    if (!main.looping) {
      emitting_ = false;
      b = cycle;
      break;
    }
    a = 0.0;
    b -= cycle;
  }
  time_ = b;
}

// --- simulation --------------------------------------------------------------------------------------

void ParticleSystem::removeAt(std::size_t i) {
  // The last particle fills the gap in both arrays, keeping their indices matched; order is not
  // preserved.
  particles_[i] = particles_.back();
  particles_.pop_back();
  motion_[i] = motion_.back();
  motion_.pop_back();
}

void ParticleSystem::moveParticles(float dt, const Matrix4& toWorld, ParticleWorld& world) {
  const bool local = main.simulationSpace == SimulationSpace::Local;
  const glm::mat3 basis(toWorld);
  const bool invertible = std::abs(glm::determinant(basis)) > 1e-12f;
  // A flattened transform has no inverse; the zero matrix then stands in, and local particles feel
  // no gravity.
  const glm::mat3 fromWorldBasis = invertible ? glm::inverse(basis) : glm::mat3(0.0f);
  // Gravity pulls down in the world whatever the space particles live in.
  Vector3 gravity = world.gravity() * main.gravityModifier;
  // Undoes the object's transform, which refreshView applies again: at scale 2, a pull of 10
  // becomes 5 locally and shows as 10.
  if (local) gravity = fromWorldBasis * gravity;

  ParticleCollisionQuery* query = collision.enabled ? world.collisionQuery() : nullptr;
  if (collision.enabled && query == nullptr && !warnedNoQuery_) {
    warnedNoQuery_ = true;
    Debug::LogWarning("particle effect '" + (gameObject() ? gameObject()->name() : std::string("?")) +
                      "' has collisions on but nothing answers collision casts");
  }
  const Matrix4 toLocal = (local && query != nullptr && invertible) ? glm::inverse(toWorld) : Matrix4(1.0f);
  // Collisions size their particles as last shown.
  if (query != nullptr) refreshView();

  for (std::size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    Motion& m = motion_[i];
    p.age += dt;
    if (p.age >= p.lifetime - 1e-6f) {
      // The index stays put, because the last particle has just moved into this slot.
      removeAt(i);
      continue;
    }
    m.velocity += gravity * dt;
    Vector3 next = m.position + m.velocity * dt;
    if (query != nullptr && next != m.position) {
      // Casts run in world space, so local particles are converted on the way in and the response
      // is converted back.
      const Vector3 fromW = local ? pointOf(toWorld, m.position) : m.position;
      const Vector3 toW = local ? pointOf(toWorld, next) : next;
      const float radius = 0.5f * p.size * std::max(0.0f, collision.radiusScale);
      ParticleHit hit;
      if (query->segmentCast(fromW, toW, radius, collision.collidesWith, collision.collidesWithTriggers,
                             hit)) {
        if (hit.object != nullptr) collisions_.push_back({hit.object, hit.point, hit.normal});
        if (collision.killOnCollision) {
          removeAt(i);
          continue;
        }
        const float len = glm::length(hit.normal);
        const Vector3 n = len > 1e-6f ? hit.normal / len : Vector3(0.0f, 1.0f, 0.0f);
        Vector3 v = local ? basis * m.velocity : m.velocity;
        const Vector3 along = glm::dot(v, n) * n;
        // Keeps the motion along the surface and reverses the part into it, scaled by bounce: (3,
        // -4, 0) on flat ground with bounce 0.5 becomes (3, 2, 0).
        v = (v - along) - along * std::max(0.0f, collision.bounce);
        // Rests the particle just off the surface, so the next cast does not begin in contact.
        const Vector3 rest = hit.point + n * (radius + 1e-3f);
        m.velocity = local ? fromWorldBasis * v : v;
        next = local ? pointOf(toLocal, rest) : rest;
      }
    }
    m.position = next;
    ++i;
  }
}

void ParticleSystem::staleView(const Matrix4& toWorld) {
  viewToWorld_ = toWorld;
  viewStale_ = true;
}

// Derives the shown values from motion_ with the matrix saved by staleView; const because it only
// fills a cache, and calls with nothing stale return at once.
void ParticleSystem::refreshView() const {
  if (!viewStale_) return;
  viewStale_ = false;
  const Matrix4& toWorld = viewToWorld_;
  const bool local = main.simulationSpace == SimulationSpace::Local;
  const glm::mat3 basis(toWorld);
  for (std::size_t i = 0; i < particles_.size(); ++i) {
    Particle& p = particles_[i];
    const Motion& m = motion_[i];
    const float t = math::Clamp01(p.age / p.lifetime);
    p.size = m.startSize * (sizeOverLifetime.enabled ? sizeOverLifetime.size.evaluate(t) : 1.0f);
    p.color = colorOverLifetime.enabled ? multiply(m.startColor, colorOverLifetime.color.evaluate(t))
                                        : m.startColor;
    p.position = local ? pointOf(toWorld, m.position) : m.position;
    p.velocity = local ? basis * m.velocity : m.velocity;
  }
}

void ParticleSystem::sendCollisions() {
  if (collisions_.empty() || !collision.sendCollisionMessages) return;
  GameObject* self = gameObject();
  if (self == nullptr) return;
  // Callbacks may stop, clear or remove this effect: work from a copy.
  const std::vector<CollisionEvent> events = collisions_;
  for (const auto& e : events) {
    GameObject* other = e.other.get();
    // The object may be gone by the time its event is delivered.
    if (other == nullptr) continue;
    World::SendToBehaviours(*other, [&](Behaviour& b) { b.OnParticleCollision(*self); });
    World::SendToBehaviours(*self, [&](Behaviour& b) { b.OnParticleCollision(*other); });
  }
}

void ParticleSystem::simulate(float dt, ParticleWorld& world) {
  // Cleared before the early return, so events last for one step only.
  collisions_.clear();
  if (transform() == nullptr || (!playing_ && particles_.empty())) return;
  const Matrix4 toWorld = transform()->localToWorldMatrix();
  // Moving comes before emitting, so new particles are first shown where they were born.
  moveParticles(dt, toWorld, world);
  if (emitting_) {
    const double from = time_;
    emitDue(from, time_ + dt, toWorld);
  }
  // Playing outlasts emitting until the last particle dies.
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
  staleView(toWorld);
  // Comes last, since callbacks can change this effect and the step must be complete by then.
  sendCollisions();
}

}  // namespace rp

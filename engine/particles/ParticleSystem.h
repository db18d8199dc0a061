#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/particles/ColorGradient.h"
#include "engine/particles/FloatCurve.h"
#include "engine/particles/Particle.h"

namespace rp {

class ParticleWorld;

// A particle effect: emission over time and in bursts from a shape, lifetime, speed, size and colour
// over life, gravity, local or world simulation, and particle collisions that call OnParticleCollision
// on both the object hit (with this effect's object) and on this effect's object (with the object hit).
// It runs on game time in the particle world, after Update; the renderer reads particles().
class ParticleSystem : public Behaviour {
 public:
  enum class SimulationSpace { Local, World };
  enum class ShapeType { Point, Sphere, Hemisphere, Cone, Box };
  enum class RenderMode { Billboard, Stretched };

  // A value picked uniformly between min and max for each particle.
  struct Range {
    float min = 1.0f;
    float max = 1.0f;
    Range() = default;
    Range(float v) : min(v), max(v) {}  // NOLINT: a constant reads as a plain number
    Range(float lo, float hi) : min(lo), max(hi) {}
  };
  struct Burst {
    float time = 0.0f;  // seconds into each cycle
    int count = 10;
  };

  struct MainModule {
    float duration = 5.0f;  // seconds of one cycle of emission
    bool looping = true;
    bool playOnAwake = true;
    float startDelay = 0.0f;
    Range startLifetime{5.0f};
    Range startSpeed{5.0f};
    Range startSize{1.0f};
    Color startColor;
    float gravityModifier = 0.0f;  // times the world's gravity
    SimulationSpace simulationSpace = SimulationSpace::Local;
    int maxParticles = 1000;
    bool useUnscaledTime = false;  // effects of windows that play while the game is frozen
  };
  struct EmissionModule {
    float rateOverTime = 10.0f;  // particles per second
    std::vector<Burst> bursts;
  };
  // Particles start inside the shape and move away along its direction: +z of the shape for a point, a
  // cone (its angle widening towards the rim of its base) and a box; outwards for a sphere.
  struct ShapeModule {
    ShapeType type = ShapeType::Cone;
    float radius = 1.0f;
    float angle = 25.0f;  // degrees, cone
    Vector3 boxSize{1.0f};
    bool emitFromShell = false;
    Vector3 position{0.0f};  // local offset of the shape
    Vector3 rotation{0.0f};  // local Euler angles of the shape, degrees
  };
  struct SizeOverLifetimeModule {
    bool enabled = false;
    FloatCurve size;  // times the start size
  };
  struct ColorOverLifetimeModule {
    bool enabled = false;
    ColorGradient color;  // times the start colour
  };
  struct CollisionModule {
    bool enabled = false;
    std::uint32_t collidesWith = ~0u;  // layer mask
    float radiusScale = 1.0f;          // collision radius = half the particle's size times this
    bool killOnCollision = false;      // otherwise the particle bounces
    float bounce = 0.5f;               // speed kept along the normal after a bounce
    bool sendCollisionMessages = true;
    // Units carry only trigger volumes; effects that hurt them collide with triggers too.
    bool collidesWithTriggers = false;
  };
  // What the renderer needs to draw the particles.
  struct RendererModule {
    RenderMode mode = RenderMode::Billboard;
    float lengthScale = 2.0f;    // stretched: length in sizes
    float velocityScale = 0.0f;  // stretched: extra length per unit of speed
    std::string texture;         // a name of the renderer's particle textures; empty: a soft dot
    Color tint;                  // times every particle's colour
    bool additive = false;       // glowing effects (fire, sparks) add light
  };
  // One particle's collision in the last step.
  struct CollisionEvent {
    Ref<GameObject> other;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
  };

  MainModule main;
  EmissionModule emission;
  ShapeModule shape;
  SizeOverLifetimeModule sizeOverLifetime;
  ColorOverLifetimeModule colorOverLifetime;
  CollisionModule collision;
  RendererModule renderer;

  ParticleSystem() = default;
  // A copy has the same settings and no particles; it plays on awake if set to.
  ParticleSystem(const ParticleSystem& other);

  // Starts emitting (this effect and the effects below it). Emission that is already running goes on;
  // an effect that has finished its emission starts a new cycle while older particles live on.
  void Play();
  // Stops emitting (this effect and the effects below it); live particles fade out on their own unless
  // `clear`.
  void Stop(bool clear = false);
  void Clear();
  // Emits `count` particles at once, playing or not.
  void Emit(int count);

  // From Play until Stop, or until a finished emission's last particle has died.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  // Seconds into the current cycle.
  float time() const { return static_cast<float>(time_ < 0.0 ? 0.0 : time_); }
  std::size_t particleCount() const { return particles_.size(); }
  const std::vector<Particle>& particles() const {
    refreshView();
    return particles_;
  }
  // The collisions of the last step.
  const std::vector<CollisionEvent>& collisionEvents() const { return collisions_; }

  // One step of `dt` seconds (the particle world calls this).
  void simulate(float dt, ParticleWorld& world);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ParticleWorld;
  std::size_t worldSlot_ = 0;
  bool inWorld_ = false;
  struct Motion {
    Vector3 position{0.0f};  // in the simulation space
    Vector3 velocity{0.0f};
    float startSize = 1.0f;
    Color startColor;
  };
  std::vector<ParticleSystem*> withChildren();
  void start();
  void seed();
  float random01();
  float pick(const Range& r);
  void emitOne(const Matrix4& toWorld);
  void emitDue(double from, double to, const Matrix4& toWorld);
  void moveParticles(float dt, const Matrix4& toWorld, ParticleWorld& world);
  void removeAt(std::size_t i);
  void staleView(const Matrix4& toWorld);
  void refreshView() const;
  void sendCollisions();

  bool playing_ = false;
  bool emitting_ = false;
  double time_ = 0.0;  // negative during the start delay
  double emitCarry_ = 0.0;
  // Sizes, colours and world places are worked out when read: a run that draws nothing never needs
  // them, and collisions read only the sizes.
  mutable std::vector<Particle> particles_;
  mutable bool viewStale_ = false;
  Matrix4 viewToWorld_{1.0f};  // the placement the particles were stepped under
  std::vector<Motion> motion_;
  std::vector<CollisionEvent> collisions_;
  std::minstd_rand random_;
  bool seeded_ = false;
  bool warnedNoQuery_ = false;
};

}  // namespace rp

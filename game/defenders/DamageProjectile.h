#pragma once

#include "engine/Engine.h"
#include "engine/physics/Physics.h"

namespace rp {

class Rigidbody;
class SphereCollider;
struct RaycastHit;

// The flying projectile of spear throwers and archers. It hit-tests with one sphere cast per physics
// step along its velocity instead of waiting for contacts, so that a fast spear cannot pass through a
// thin unit between two steps. It hurts enemies and bosses, never warriors, and ends where it hits.
class DamageProjectile : public Behaviour {
 public:
  // Set by the shooter.
  int attackDamage = 0;
  // The unit it was aimed at (set by the shooter; the flight does not steer toward it).
  Ref<GameObject> _target;
  // Flight effect template, copied under the projectile when it starts.
  Ref<GameObject> projectileParticle;
  // Layers the hit test sees.
  int layerMask = Physics::kDefaultRaycastLayers;
  // Hit radius when the projectile has no sphere volume of its own.
  float colliderRadius = 0.2f;
  // Distance from the hit point, along the surface normal, at which the projectile comes to rest.
  float collideOffset = 0.0f;

  void Start() override;
  void FixedUpdate() override;

  // Where a shooter aims at `target`: the middle of its volume (its feet when it has none).
  static Vector3 AimPoint(const GameObject& target);

  // Copies `projectile` at `from`, turns it toward `target` and sends it off with `force` along its
  // facing, carrying `damage`. A shot that hits nothing is gone after a second.
  static void Launch(GameObject& projectile, const Vector3& from, GameObject& target, int damage,
                     float force);

  // The copied flight effect, once started.
  GameObject* flightEffect() const { return _flight.get(); }

 private:
  float hitRadius() const;
  void onHit(const RaycastHit& hit);
  void detachEffects();

  Ref<Rigidbody> _rigidbody;
  Ref<SphereCollider> _sphere;
  Ref<GameObject> _flight;
  bool _ended = false;
};

}  // namespace rp

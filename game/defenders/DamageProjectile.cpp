/*
 * Carries a projectile from launch to impact. Launch copies the template, turns it toward the
 * target's volume, hands over the damage and pushes it. From then on FixedUpdate casts a sphere
 * ahead along the velocity, and a hit goes to onHit, which deals the damage, rests the projectile
 * at the surface, releases its trailing effects and destroys it. _ended lets that happen only
 * once.
 */
#include "game/defenders/DamageProjectile.h"

#include <algorithm>

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/battle/Damageable.h"

namespace rp {

namespace {
constexpr float kEffectLinger = 1.0f;
}  // namespace

Vector3 DamageProjectile::AimPoint(const GameObject& target) {
  if (const Collider* volume = target.GetComponent<Collider>()) return volume->bounds().center;
  return target.transform()->position();
}

void DamageProjectile::Start() {
  _rigidbody = GetComponent<Rigidbody>();
  _sphere = GetComponent<SphereCollider>();
  if (projectileParticle) {
    if (GameObject* flight = Instantiate(projectileParticle.get(), transform())) {
      flight->transform()->setLocalPosition(Vector3(0.0f));
      flight->transform()->setLocalRotation(math::Identity());
      _flight = flight;
    }
  }
}

float DamageProjectile::hitRadius() const {
  if (!_sphere) return colliderRadius;
  // Absolute values keep a mirrored scale from giving a negative radius: a radius of 0.1 at scale
  // (1, 2, -3) is cast as 0.3.
  const Vector3 s = glm::abs(transform()->lossyScale());
  return _sphere->radius * std::max({s.x, s.y, s.z});
}

void DamageProjectile::FixedUpdate() {
  if (_ended) return;
  const Vector3 velocity = _rigidbody ? _rigidbody->velocity() : Vector3(0.0f);
  const float speed = glm::length(velocity);
  if (speed > 0.0f) transform()->setRotation(math::LookRotation(velocity / speed));

  const float dt = Time::fixedDeltaTime();
  Vector3 direction = velocity;
  // Gravity's gain over one step bends only the direction of the cast. Its length stays speed *
  // dt, so 25 units per second at a 0.02 s step looks 0.5 units ahead.
  if (_rigidbody && _rigidbody->useGravity) direction += Physics::gravity() * dt;
  const float length = glm::length(direction);
  direction = length > 1e-5f ? direction / length : Vector3(0.0f);
  const float distance = speed * dt;
  // Standing still it cannot run into anything it does not already touch.
  if (length <= 1e-5f || distance <= 0.0f) return;

  RaycastHit hit;
  if (Physics::SphereCast(transform()->position(), hitRadius(), direction, hit, distance, layerMask))
    onHit(hit);
}

void DamageProjectile::onHit(const RaycastHit& hit) {
  // Set first, so that a later physics step that still finds the object cannot deal the damage
  // again.
  _ended = true;
  Collider* other = hit.collider;
  // Spears fly over the warriors' heads: a warrior in the way stops one but is never hurt by it.
  if (other != nullptr) {
    if (Damageable* unit = Damageable::Body(*other); unit != nullptr && unit->attacker())
      unit->TakeDamage(attackDamage, 0);
  }
  // Moved before the effects are detached: they keep their world position when they leave the
  // parent, so they linger at the impact.
  transform()->setPosition(hit.point + hit.normal * collideOffset);
  detachEffects();
  Destroy(gameObject());
}

void DamageProjectile::detachEffects() {
  // Trails stay behind for a moment where the projectile ended instead of vanishing with it; the first
  // effect found is the projectile's own and goes with it.
  const std::vector<ParticleSystem*> effects = gameObject()->GetComponentsInChildren<ParticleSystem>(true);
  bool flightHandled = false;
  for (std::size_t i = 1; i < effects.size(); ++i) {
    GameObject* object = effects[i]->gameObject();
    if (object == gameObject() || object->name().find("Trail") == std::string::npos) continue;
    if (object == _flight.get()) flightHandled = true;
    object->transform()->SetParent(nullptr, true);
    effects[i]->Stop();
    Destroy(object, kEffectLinger);
  }
  // A flight effect that the loop passed over, for its name or as first in the list, is released
  // here with all its particle systems; flightHandled prevents doing it twice.
  if (_flight && !flightHandled) {
    _flight->transform()->SetParent(nullptr, true);
    for (ParticleSystem* ps : _flight->GetComponentsInChildren<ParticleSystem>(true)) ps->Stop();
    Destroy(_flight.get(), kEffectLinger);
  }
}

void DamageProjectile::Launch(GameObject& projectile, const Vector3& from, GameObject& target, int damage,
                              float force) {
  GameObject* shot = Instantiate(&projectile, from, math::Identity());
  if (shot == nullptr) return;
  shot->transform()->LookAt(AimPoint(target));
  if (auto* flight = shot->GetComponent<DamageProjectile>()) {
    flight->_target = &target;
    flight->attackDamage = damage;
  }
  if (auto* body = shot->GetComponent<Rigidbody>()) body->AddForce(shot->transform()->forward() * force);
  Destroy(shot, 1.0f);
}

}  // namespace rp

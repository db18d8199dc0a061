/*
 * Turns a ball's first contact into a blast: effect, ring, sound, camera shake and area damage.
 * OnCollisionEnter disarms the ball and calls blast, which ends in checkForDestruction. Effect and
 * radius come from whichever catapult exists, the drag one being asked first, while damage is
 * worked out at impact from the settings and the current upgrade level.
 */
#include "game/catapult/CanonBall.h"

#include <algorithm>
#include <cmath>

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"
#include "engine/tween/Tween.h"
#include "game/battle/Damageable.h"
#include "game/catapult/CanonController.h"
#include "game/catapult/CanonLevels.h"
#include "game/catapult/CanonPointController.h"
#include "game/catapult/ImpactRing.h"
#include "game/catapult/Projectile3D.h"
#include "game/catapult/Screenshake.h"
#include "services/settings/GetIds.h"

namespace rp {

namespace {

// The fraction is dropped once, after the whole product. With multiplier 0.5, total 25, level 2
// and an attackFactor of 1, 0.5 × 25 × 3 = 37.5 becomes 37.
int blastDamage(float multiplier, int total) {
  const float product = multiplier * static_cast<float>(total) *
                        static_cast<float>(CanonLevels::currentLevel() + 1) * CanonLevels::attackFactor;
  return static_cast<int>(product);
}

// The blast of the catapult the level has: the drag one, or else the swipe one.
GameObject* blastTemplate() {
  if (Projectile3D* drag = Projectile3D::Instance) return drag->BlastExplosion.get();
  if (CanonController* swipe = CanonController::Instance) return swipe->BlastExplosion.get();
  return nullptr;
}

float blastRadius() {
  if (Projectile3D* drag = Projectile3D::Instance) return static_cast<float>(drag->blastRadius);
  if (CanonController* swipe = CanonController::Instance) return static_cast<float>(swipe->blastRadius);
  return 0.0f;
}

// The effect stands twice its built size.
constexpr float kEffectScale = 2.0f;

}  // namespace

float CanonBall::ImpactKick(float radius, int enemyDamage) {
  // 1 for the default reach (4) and a first-level blast with the default settings (300 a foe).
  constexpr float kKick = 0.3f;
  constexpr float kMaxKick = 0.7f;
  const float wide = std::max(radius, 0.0f) / 4.0f;
  // Each doubling of damage above 300 adds 0.3, and anything below 300 counts as 300. Radius 4
  // with damage 1200 gives 0.3 × 1 × 1.6 = 0.48; radius 8 with the same damage would give 0.96 and
  // is capped at 0.7.
  const float hard = 1.0f + 0.3f * std::log2(std::max(1.0f, static_cast<float>(enemyDamage) / 300.0f));
  return std::min(kKick * wide * hard, kMaxKick);
}

int CanonBall::EnemyDamage() {
  const GetIds& ids = GetIds::Current();
  return blastDamage(ids.Canon_Enemy_Multiplier, ids.Canon_Enemy_TotalKill);
}

int CanonBall::BossDamage() {
  const GetIds& ids = GetIds::Current();
  return blastDamage(ids.Canon_Boss_Multiplier, ids.Canon_Boss_TotalKill);
}

void CanonBall::OnCollisionEnter(const Collision& collision) {
  // The ball lingers for 0.1 s and may touch something else meanwhile; clearing isBlast below
  // keeps that from setting off a second blast.
  Destroy(gameObject(), 0.1f);
  if (!isBlast) return;
  isBlast = false;
  blast(collision.point);
}

void CanonBall::blast(const Vector3& contactPoint) {
  Projectile3D* catapult = Projectile3D::Instance;
  if (GameObject* effect = Instantiate(blastTemplate(), contactPoint, math::Identity())) {
    Transform* t = effect->transform();
    // The effect is laid at height 0 under the contact, even when the ball struck a unit higher
    // up.
    t->setPosition(Vector3(contactPoint.x, 0.0f, contactPoint.z));
    t->setLocalScale(Vector3(kEffectScale));
    if (auto* ring = effect->GetComponentInChildren<ImpactRing>()) ring->reach = blastRadius();
    Projectile3D::PlayEffectSound(effect);
    // The blasts of model levels 6 to 8 are long; they lie across the field.
    const int model = CanonLevels::canonLevel();
    if (model >= 6 && model <= 8) t->setRotation(math::AngleAxis(90.0f, Vector3(0.0f, 1.0f, 0.0f)));
    if (auto* particles = effect->GetComponent<ParticleSystem>()) particles->Play();
    Destroy(effect, 6.0f);
  }
  if (catapult != nullptr) {
    catapult->isCircle = true;
    if (catapult->_Line) catapult->_Line->setEnabled(false);
  }
  if (CanonPointController* marker = CanonPointController::Instance) {
    // The callback runs half a second later, so it holds a Ref and tests it before redrawing. With
    // the swipe catapult the Ref is null and nothing is redrawn.
    Ref<Projectile3D> redraw = catapult;
    Tween::Scale(marker->transform(), Vector3(0.0f), 0.5f, Ease::ElasticOut).onComplete([redraw] {
      if (redraw) redraw->DrawProjectile();
    });
  }
  Screenshake::ShakeAmount = 0.2f;
  Screenshake::Impact(ImpactKick(blastRadius(), EnemyDamage()));
  checkForDestruction();
}

void CanonBall::checkForDestruction() {
  const float radius = blastRadius();
  // With neither catapult present the radius is 0 and the blast hurts nobody.
  if (radius <= 0.0f) return;
  const int enemyDamage = EnemyDamage();
  const int bossDamage = BossDamage();
  for (Collider* c : Physics::OverlapSphere(transform()->position(), radius)) {
    // Damage dealt earlier in this loop can destroy objects whose colliders are still in the list.
    if (c == nullptr || c->destroyed()) continue;
    Damageable* unit = Damageable::Of(*c);
    if (unit == nullptr || !unit->attacker()) continue;
    unit->TakeDamage(unit->kind() == Damageable::Kind::Boss ? bossDamage : enemyDamage, 0);
  }
}

}  // namespace rp

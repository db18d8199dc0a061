#pragma once

#include "engine/Engine.h"

namespace rp {

// The flying ball: it explodes at its first contact, hurting every enemy and boss within the catapult's
// blast radius.
class CanonBall : public Behaviour {
 public:
  // Armed: the ball template sets it, the first contact clears it.
  bool isBlast = false;

  void OnCollisionEnter(const Collision& collision) override;

  // Deals the blast damage to every unit with a collider inside the blast sphere around the ball (once
  // per collider).
  void checkForDestruction();

  // ⌊multiplier × total × (upgrade level + 1)⌋, formed in floats in that order, per enemy and per boss.
  static int EnemyDamage();
  static int BossDamage();
  // The camera kick of a blast of this radius dealing this damage to each enemy: wider and harder blasts
  // shake harder, up to a cap.
  static float ImpactKick(float radius, int enemyDamage);

 private:
  void blast(const Vector3& contactPoint);
};

}  // namespace rp

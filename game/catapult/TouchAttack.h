#pragma once

#include <functional>

#include "engine/Engine.h"
#include "engine/physics/Physics.h"

namespace rp {

class Collider;

// Taps on the field: the nearest collider under a fresh press takes the tap damage if it belongs to an
// enemy or a boss, and is collected if it is a pickup. It runs every frame, paused or not; presses on
// on-screen controls never reach the field.
class TouchAttack : public Behaviour {
 public:
  // How far a tap reaches into the scene.
  static constexpr float kReach = 500.0f;
  // Damage types of a tap, as enemies and bosses tell their hits apart.
  static constexpr int kEnemyTapType = 1000000;
  static constexpr int kBossTapType = 5;

  // The layers a tap can land on. The "Ignore Raycast" layer (the castle's reach volume, the catapult's
  // marker) is left out: a tap passes through it to the unit behind.
  int layerMask = Physics::kDefaultRaycastLayers;

  // Told of every tap that strikes an enemy or a boss: where it landed and the damage it dealt (the
  // screens show it there).
  std::function<void(const Vector3& point, int damage)> onStrike;

  void Update() override;

  // The checks of one tap on a collider, each on its own: enemy, boss, pickups. Returns the damage dealt
  // to a unit, 0 when none was struck.
  static int Hit(Collider& collider);
};

}  // namespace rp

/*
 * Casts a ray from each fresh press into the scene and applies the tap to the first collider it
 * meets. Update() filters the press and reports strikes, while Hit() does the damage and
 * collecting and can be called without a press.
 */
#include "game/catapult/TouchAttack.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/battle/Damageable.h"
#include "game/catapult/TapPickup.h"
#include "game/upgrades/TapDamage.h"

namespace rp {

void TouchAttack::Update() {
  if (!Input::GetMouseButtonDown(0)) return;
  if (EventSystem::IsPointerOverGameObject()) return;
  const Camera* camera = Camera::main();
  if (camera == nullptr) return;
  const Ray ray = camera->ScreenPointToRay(Input::mousePosition());
  RaycastHit hit;
  if (!Physics::Raycast(ray.origin, ray.direction, hit, kReach, layerMask)) return;
  if (hit.collider == nullptr) return;
  const int dealt = Hit(*hit.collider);
  // Collecting a pickup alone returns 0 from Hit(), so it is not reported as a strike.
  if (dealt > 0 && onStrike) onStrike(hit.point, dealt);
}

int TouchAttack::Hit(Collider& collider) {
  const int damage = TapDamage::TapDamageValue;
  int dealt = 0;
  if (Damageable* unit = Damageable::Of(collider); unit != nullptr && unit->attacker() && !unit->isdead) {
    unit->TakeDamage(damage, unit->kind() == Damageable::Kind::Boss ? kBossTapType : kEnemyTapType);
    // This is the tap's full damage, whatever health the unit had left.
    dealt = damage;
  }
  // The gold and gem pickups; one object carries at most one of each.
  GameObject* owner = collider.gameObject();
  // Climbs from the collider's object towards the root, so a collider on a child still finds its
  // pickup. The first object holding any ends the climb, and pickups further up stay uncollected.
  for (Transform* t = owner->transform(); t != nullptr; t = t->parent()) {
    const std::vector<TapPickup*> pickups = t->gameObject()->GetComponents<TapPickup>();
    if (pickups.empty()) continue;
    for (TapPickup* p : pickups) p->Pickup();
    break;
  }
  return dealt;
}

}  // namespace rp

/*
 * Each frame, drops spears that are gone, then launches new ones until the wanted number is
 * flying. One counter rotates the throwers and scatters the targets.
 */
#include "bench/support/SpearStream.h"

#include "game/battle/Enemy.h"
#include "game/defenders/DamageProjectile.h"
#include "game/defenders/WarriorAttack_1.h"

namespace rp {

void SpearStream::Update() {
  std::erase_if(flying_, [](const Ref<GameObject>& s) { return !s; });
  if (throwers.empty() || targets == nullptr || targets->empty()) return;
  while (static_cast<int>(flying_.size()) < wanted) {
    WarriorAttack_1& thrower = *throwers[next_++ % throwers.size()];
    // The counter has already moved on: with 100 targets, the first throws go to indices 19, 38
    // and 57.
    Enemy* target = (*targets)[(next_ * 7919) % targets->size()].get();
    // Giving up until next frame keeps the loop from spinning on unusable targets.
    if (target == nullptr || target->isdead || !thrower.projectiles) return;
    const Vector3 from = thrower.spawnPosition ? thrower.spawnPosition->position()
                                               : thrower.transform()->position() + Vector3(0, 1.5f, 0);
    DamageProjectile::Launch(*thrower.projectiles, from, *target->gameObject(), 1, thrower.speed);
    // Launch copies the template: the world still knows which object the copy is.
    const auto* shot =
        static_cast<const Transform*>(Engine::Current().world().copyOf(*thrower.projectiles->transform()));
    if (shot == nullptr) return;
    flying_.emplace_back(shot->gameObject());
  }
}

}  // namespace rp

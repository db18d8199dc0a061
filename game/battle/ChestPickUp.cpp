/*
 * Opens a chest once, by press or direct call, then removes it; references left empty are filled
 * in on Awake.
 */
#include "game/battle/ChestPickUp.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "game/battle/RandomChest.h"

namespace rp {

void ChestPickUp::Awake() {
  if (!_randomChest) _randomChest = RandomChest::Instance;
  if (!_collider) _collider = GetComponent<Collider>();
}

void ChestPickUp::OnMouseDown() {
  Open();
}

void ChestPickUp::Open() {
  if (_opened) return;
  // Set before the window opens, so a second press before the object is gone does nothing.
  _opened = true;
  if (RandomChest* chests = _randomChest ? _randomChest.get() : RandomChest::Instance.get())
    chests->OpenChestWindow();
  if (_collider) _collider->setEnabled(false);
  if (PickUpCHestParticle) {
    PickUpCHestParticle->transform()->setPosition(transform()->position());
    PickUpCHestParticle->Play();
  }
  Destroy(gameObject());
}

}  // namespace rp

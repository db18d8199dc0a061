#include "game/upgrades/BoostDamage.h"

#include <cstdint>

#include "engine/ui/Text.h"
#include "services/save/SaveKeys.h"
#include "services/save/SavedInt.h"

namespace rp {

int BoostDamage::damage = 1;
const ClassWideFields kClassWideFields(BoostDamage::damage);

void BoostDamage::Start() {
  load();
}

void BoostDamage::load() {
  if (!PlayerPrefs::HasKey(keys::kBoostDamage)) PlayerPrefs::SetInt(keys::kBoostDamage, 1);
  damage = SavedInt::Get(keys::kBoostDamage, SavedInt::kDamage);
  if (_damageDisplayText) _damageDisplayText->text = "+" + std::to_string(damage) + " damage";
}

void BoostDamage::Upgrade() {
  // From what is saved, whichever of the research and this object woke first.
  load();
  PlayerPrefs::SetInt(keys::kBoostDamage, SavedInt::Hold(std::int64_t{damage} + kStep, SavedInt::kDamage));
  load();
}

}  // namespace rp

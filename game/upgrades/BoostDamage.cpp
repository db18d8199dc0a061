#include "game/upgrades/BoostDamage.h"

#include "services/save/SaveKeys.h"
#include "services/save/SavedInt.h"

namespace rp {

int BoostDamage::damage = 1;
const ClassWideFields kClassWideFields(BoostDamage::damage);

void BoostDamage::Start() {
  if (!PlayerPrefs::HasKey(keys::kBoostDamage)) PlayerPrefs::SetInt(keys::kBoostDamage, 1);
  damage = SavedInt::Get(keys::kBoostDamage, SavedInt::kDamage);
}

void BoostDamage::Upgrade() {
  damage += 10;
  PlayerPrefs::SetInt(keys::kBoostDamage, damage);
}

}  // namespace rp

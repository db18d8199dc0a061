#include "game/upgrades/TapDamage.h"

#include "services/save/SaveKeys.h"
#include "services/save/SavedInt.h"

namespace rp {

int TapDamage::TapDamageValue = 2;
const ClassWideFields kClassWideFields(TapDamage::TapDamageValue);

void TapDamage::Start() {
  if (!PlayerPrefs::HasKey(keys::kTapDamageValue)) PlayerPrefs::SetInt(keys::kTapDamageValue, 2);
  TapDamageValue = SavedInt::Get(keys::kTapDamageValue, SavedInt::kDamage);
}

void TapDamage::Upgrade() {
  TapDamageValue += 5;
  PlayerPrefs::SetInt(keys::kTapDamageValue, TapDamageValue);
}

}  // namespace rp

/*
 * Keeps one class-wide tap damage in step with the save: Start loads it, and an upgrade loads,
 * adds kStep, saves and loads again, so the value and its label both come from the stored number.
 */
#include "game/upgrades/TapDamage.h"

#include <cstdint>

#include "engine/ui/Text.h"
#include "services/save/SaveKeys.h"
#include "services/save/SavedInt.h"

namespace rp {

int TapDamage::TapDamageValue = 2;
const ClassWideFields kClassWideFields(TapDamage::TapDamageValue);

void TapDamage::Start() {
  load();
}

void TapDamage::load() {
  // The starting value is written on first use, so the first upgrade takes 2 to 7.
  if (!PlayerPrefs::HasKey(keys::kTapDamageValue)) PlayerPrefs::SetInt(keys::kTapDamageValue, 2);
  TapDamageValue = SavedInt::Get(keys::kTapDamageValue, SavedInt::kDamage);
  if (_damageDisplayText) _damageDisplayText->text = std::to_string(TapDamageValue) + " per tap";
}

void TapDamage::Upgrade() {
  // From what is saved, whichever of the research and this object woke first.
  load();
  PlayerPrefs::SetInt(keys::kTapDamageValue,
                      SavedInt::Hold(std::int64_t{TapDamageValue} + kStep, SavedInt::kDamage));
  load();
}

}  // namespace rp

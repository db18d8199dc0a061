/*
 * Keeps the gold paid per kill in one class-wide value backed by the save. Both waking and
 * upgrading go through load, which also checks the stored number, so an upgrade builds on what is
 * saved. The settings multiplier is applied when the rate is read through PaidPerKill and stays
 * out of the saved value.
 */
#include "game/upgrades/IncomeMoney.h"

#include <cmath>
#include <cstdint>

#include <fmt/format.h>

#include "engine/ui/Text.h"
#include "game/upgrades/UpgradeDetails.h"
#include "services/save/SaveKeys.h"
#include "services/save/SavedInt.h"
#include "services/settings/GetIds.h"

namespace rp {

float IncomeMoney::MoneyForKill = 0.0f;
const ClassWideFields kClassWideFields(IncomeMoney::MoneyForKill);

void IncomeMoney::Awake() {
  load();
  refreshTexts();
}

void IncomeMoney::load() {
  const float fallback = GetIds::Current().Enemy_Kill_Gold;
  MoneyForKill =
      PlayerPrefs::HasKey(keys::kMoneyForKill) ? PlayerPrefs::GetFloat(keys::kMoneyForKill) : fallback;
  // Infinity and NaN need the isfinite test, since NaN would pass the comparison with zero. The
  // fallback stays in memory until an upgrade saves it.
  if (!std::isfinite(MoneyForKill) || MoneyForKill < 0.0f) {
    Debug::LogWarning("the saved gold per kill " + std::to_string(MoneyForKill) + " cannot be paid; using " +
                      std::to_string(fallback));
    MoneyForKill = fallback;
  }
  _level = SavedInt::Get(keys::kLevelGoldPerKill, SavedInt::kLevel);
}

int IncomeMoney::GetCurrentPrice() const {
  // The product is widened to 64 bits before it is held to the amount range. With the step of 250,
  // level 3 costs 1000.
  return SavedInt::Hold(std::int64_t{UpgradeDetails::kPriceStep} * (_level + 1), SavedInt::kAmount);
}

void IncomeMoney::Upgrade() {
  // From what is saved, whichever of the research and this object woke first.
  load();
  MoneyForKill += kStep;
  PlayerPrefs::SetFloat(keys::kMoneyForKill, MoneyForKill);
  _level = SavedInt::Hold(std::int64_t{_level} + 1, SavedInt::kLevel);
  PlayerPrefs::SetInt(keys::kLevelGoldPerKill, _level);
  refreshTexts();
}

std::string IncomeMoney::KillGoldText(float gold) {
  return fmt::format("{:.1f}g/kill", gold);
}

float IncomeMoney::PaidPerKill() {
  return MoneyForKill * static_cast<float>(GetIds::Current().vip_coinperkillmultiplier);
}

void IncomeMoney::refreshTexts() {
  // Shows the multiplied rate: 6.3 saved with a multiplier of 2 reads "12.6g/kill".
  if (_moneyForKillDisplayText) _moneyForKillDisplayText->text = KillGoldText(PaidPerKill());
}

}  // namespace rp

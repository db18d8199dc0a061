/*
 * Pays gold at a fixed period, in an amount derived from the saved earn level. Awake and Upgrade
 * both derive it through load, so the payment and the labels follow the same number.
 */
#include "game/upgrades/EarnBuild.h"

#include <cstdint>

#include "engine/ui/Text.h"
#include "game/state/Wallet.h"
#include "services/save/SaveKeys.h"
#include "services/save/SavedInt.h"

namespace rp {

void EarnBuild::Awake() {
  load();
}

void EarnBuild::Start() {
  if (!_wallet) _wallet = Wallet::Instance ? Wallet::Instance.get() : FindObjectOfType<Wallet>();
  showIncome();
}

void EarnBuild::load() {
  // The income is one above the saved level: a saved 0 pays 1 gold per period and a saved 4 pays
  // 5.
  level =
      SavedInt::Hold(std::int64_t{SavedInt::Get(keys::kEarnLevel, SavedInt::kLevel)} + 1, SavedInt::kLevel);
}

void EarnBuild::Update() {
  if (timer >= kPeriod) {
    if (_wallet) _wallet->SetMoney(static_cast<float>(level));
    timer = 0.0f;
  } else {
    timer += Time::deltaTime();
  }
}

void EarnBuild::Upgrade() {
  // From what is saved, whichever of the research and this object woke first.
  PlayerPrefs::SetInt(keys::kEarnLevel, SavedInt::Get(keys::kEarnLevel, SavedInt::kLevel) + 1);
  load();
  showIncome();
}

void EarnBuild::showIncome() {
  const std::string text = "+" + std::to_string(level) + "/min";
  for (const Ref<Text>& label : {_earnDisplayText, _earnDisplayTextWindow})
    if (label) label->text = text;
}

}  // namespace rp

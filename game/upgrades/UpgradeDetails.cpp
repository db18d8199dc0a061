/*
 * Drives one research item from payment through countdown to its effect. Upgrade charges gold and
 * UseUpgrade starts the countdown; Update runs it down, and complete raises the level and calls
 * the effect components. Awake restores the level and, for a research that was running, subtracts
 * the time away before play continues. The in-process flag and the timer are saved separately, and
 * the timer is only read back when the flag is set. Shortcuts merely lower the timer, leaving
 * completion to Update.
 */
#include "game/upgrades/UpgradeDetails.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <fmt/format.h>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/state/AudioManager.h"
#include "game/state/TimeLastSession.h"
#include "game/state/Wallet.h"
#include "game/upgrades/BoostDamage.h"
#include "game/upgrades/EarnBuild.h"
#include "game/upgrades/IncomeMoney.h"
#include "game/upgrades/RampageUpgrade.h"
#include "game/upgrades/TapDamage.h"
#include "game/upgrades/UpgradeCatapults.h"
#include "services/save/SaveKeys.h"
#include "services/save/SavedInt.h"

namespace rp {

namespace {

// Gives null for a level outside the list, so callers can tell "no entry" from an entry of zero.
template <class T>
const T* Listed(const std::vector<T>& list, int level) {
  return level >= 0 && static_cast<std::size_t>(level) < list.size() ? &list[static_cast<std::size_t>(level)]
                                                                     : nullptr;
}

}  // namespace

std::string UpgradeDetails::key(const char* prefix) const {
  return keys::Key(prefix, Id);
}

void UpgradeDetails::Awake() {
  if (!_wallet) _wallet = Wallet::Instance ? Wallet::Instance.get() : FindObjectOfType<Wallet>();
  Level = SavedInt::Get(key(keys::kResearchLevel), SavedInt::kLevel);
  const bool wasRunning = SavedInt::Get(key(keys::kResearchInProcess), SavedInt::kLevel) >= 1;
  if (wasRunning) resumeAfterAway();
  // Read again because resumeAfterAway clears the saved flag when it completes the research.
  _isprocess = SavedInt::Get(key(keys::kResearchInProcess), SavedInt::kLevel) >= 1 ? 1 : 0;
  UpdateText();
}

// For a research of 3600 s saved with 1200 s left, 600 s away leaves 600 s, with 3000 s done.
// After 1800 s away the timer is -600, and the first Update completes it. After 3600 s or more it
// completes right here.
void UpgradeDetails::resumeAfterAway() {
  const double full = researchTime();
  timer = PlayerPrefs::GetFloat(key(keys::kResearchTimer));
  // A countdown longer than the full time can appear when the research times have changed, and it
  // would make the elapsed share negative.
  if (!std::isfinite(timer) || timer > full) {
    Debug::LogWarning("research " + std::to_string(Id) + ": the saved countdown " + std::to_string(timer) +
                      " does not fit its research time; it starts again from " + std::to_string(full));
    timer = full;
  }
  const auto away = static_cast<double>(TimeLastSession::ts.count());
  if (away >= full) {
    // Awake writes the texts after this returns, so only the level and the effects are updated
    // here.
    UpdateLevel();
    PlayerPrefs::SetInt(key(keys::kResearchInProcess), 0);
    return;
  }
  timer -= away;
  tempTimer = full - timer;
}

void UpgradeDetails::Update() {
  if (_isprocess != 1) return;
  // Tested before the step, so the shortcuts may leave the timer at zero or below and the next
  // Update finishes the research.
  if (timer <= 0.0) {
    complete();
    return;
  }
  const double step = Time::deltaTime();
  timer -= step;
  tempTimer += step;
  const double full = researchTime();
  if (researchProgressDisplay)
    researchProgressDisplay->fillAmount =
        full > 0.0 ? math::Clamp01(static_cast<float>(tempTimer / full)) : 1.0f;
  if (timerDisplayText) timerDisplayText->text = FormatTimer(timer);
}

void UpgradeDetails::complete() {
  tempTimer = 0.0;
  // The flag is cleared before anything else can save, so OnDestroy no longer treats the research
  // as running. The texts come last because they read the raised level.
  _isprocess = 0;
  PlayerPrefs::SetInt(key(keys::kResearchInProcess), 0);
  UpdateLevel();
  UpdateText();
}

void UpgradeDetails::OnDestroy() {
  // Play since the last save counts too: the scene goes at every level's end and when the game quits.
  if (running()) SaveTimer();
}

std::string UpgradeDetails::FormatTimer(double seconds) {
  // Hours are not wrapped into days: 90000 s reads "25:00:00". Each smaller unit is what remains
  // after the larger ones are taken out, so 3661 s gives 1, 1 and 1.
  const auto hours = static_cast<long long>(std::trunc(seconds / 3600.0));
  const auto minutes = static_cast<long long>(std::trunc(seconds / 60.0 - static_cast<double>(hours) * 60.0));
  const auto secs = static_cast<long long>(std::trunc(seconds - std::trunc(seconds / 60.0) * 60.0));
  return fmt::format("{}:{:02}:{:02}", hours, minutes, secs);
}

bool UpgradeDetails::maxed() const {
  // All three lists need an entry for the level. With 5 times, 5 prices and 4 gem prices, level 4
  // is already the top. The accessors below rely on this test before they dereference.
  return Listed(TimeResearch, Level) == nullptr || Listed(Price, Level) == nullptr ||
         Listed(gemPrice, Level) == nullptr;
}

float UpgradeDetails::researchTime() const {
  return maxed() ? 0.0f : *Listed(TimeResearch, Level);
}

int UpgradeDetails::currentGemPrice() const {
  return maxed() ? 0 : *Listed(gemPrice, Level);
}

int UpgradeDetails::GetCurrentPrice() const {
  // Based on the same kPriceStep as IncomeMoney's price: level 0 costs 250 and level 3 costs 1000.
  return SavedInt::Hold(std::int64_t{kPriceStep} * (Level + 1), SavedInt::kAmount);
}

void UpgradeDetails::Upgrade() {
  if (maxed()) return;
  const int price = GetCurrentPrice();
  if (!_wallet || _wallet->GetMoney() < price) return;
  _wallet->SetMoney(-static_cast<float>(price));
  UseUpgrade();
}

void UpgradeDetails::UseUpgrade() {
  timer = researchTime();
  tempTimer = 0.0;
  _isprocess = 1;
  PlayerPrefs::SetInt(key(keys::kResearchInProcess), 1);
  // Saved at once, because a restart that finds the flag set reads this timer to resume.
  SaveTimer();
  playClick();
}

void UpgradeDetails::AdsUpgradeProcess() {
  // With two hours left the timer becomes -10800 s. That value is saved as it is, and a restart
  // accepts it and lets Update complete the research.
  timer -= kFiveHours;
  tempTimer += kFiveHours;
  SaveTimer();
  playClick();
}

void UpgradeDetails::GemUpgradeProcess() {
  const int gems = currentGemPrice();
  // The gems are taken only when they cover the price; the click plays either way. The zero is not
  // saved here, but OnDestroy saves it if the scene goes before the next Update.
  if (!maxed() && _wallet && _wallet->GetGems() >= gems) {
    _wallet->SetGems(-gems);
    // Done on the next frame: the research window holds game time still, so a last tenth of a second
    // would wait until it closes.
    timer = 0.0;
  }
  playClick();
}

void UpgradeDetails::SaveTimer() {
  PlayerPrefs::SetFloat(key(keys::kResearchTimer), static_cast<float>(timer));
}

void UpgradeDetails::UpdateLevel() {
  // The level is raised and saved before the effects run, since UpgradeCatapults reads it to pick
  // its attack.
  Level = SavedInt::Hold(std::int64_t{Level} + 1, SavedInt::kLevel);
  PlayerPrefs::SetInt(key(keys::kResearchLevel), Level);
  upgradeEffects();
}

void UpgradeDetails::upgradeEffects() {
  GameObject* effects = ActiveElemeny.get();
  // Without an effect object the level still counts and stays saved.
  if (effects == nullptr) return;
  // In this order when one object carries several.
  if (auto* e = effects->GetComponent<EarnBuild>()) e->Upgrade();
  if (auto* e = effects->GetComponent<RampageUpgrade>()) e->Upgrade();
  if (auto* e = effects->GetComponent<IncomeMoney>()) e->Upgrade();
  if (auto* e = effects->GetComponent<BoostDamage>()) e->Upgrade();
  if (auto* e = effects->GetComponent<TapDamage>()) e->Upgrade();
  if (auto* e = effects->GetComponent<UpgradeCatapults>()) e->Upgrade();
}

bool UpgradeDetails::hasEffect() const {
  const GameObject* e = ActiveElemeny.get();
  return e != nullptr && (e->GetComponent<EarnBuild>() || e->GetComponent<RampageUpgrade>() ||
                          e->GetComponent<IncomeMoney>() || e->GetComponent<BoostDamage>() ||
                          e->GetComponent<TapDamage>() || e->GetComponent<UpgradeCatapults>());
}

void UpgradeDetails::UpdateText() {
  if (LevelDisplayText) LevelDisplayText->text = "Level " + std::to_string(Level + 1);
  const int* price = Listed(Price, Level);
  const int* gems = Listed(gemPrice, Level);
  // At the top the labels are emptied, so no price of an earlier level stays on screen.
  if (priceDisplayText) priceDisplayText->text = price ? std::to_string(*price) : "";
  if (gemPriceDisplayText) gemPriceDisplayText->text = gems ? std::to_string(*gems) : "";
}

void UpgradeDetails::playClick() {
  if (_clickAudios && AudioManager::IsSoundOn()) _clickAudios->Play();
}

}  // namespace rp

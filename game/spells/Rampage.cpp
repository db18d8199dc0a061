#include "game/spells/Rampage.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/defenders/ArcherAttack.h"
#include "game/defenders/WarriorAttack_1.h"
#include "game/state/AudioManager.h"
#include "game/state/Wallet.h"
#include "game/upgrades/ArcherCoreUpgrade.h"
#include "game/upgrades/WarriorsCoreUpgrade.h"
#include "services/save/SaveKeys.h"

namespace rp {

void Rampage::Awake() {
  // Before Start: a research that completes as the scene is made upgrades from the saved length.
  load();
}

void Rampage::Start() {
  if (!_wallet) _wallet = FindObjectOfType<Wallet>();
  if (!_audioManager) _audioManager = FindObjectOfType<AudioManager>();
  for (int id = 0; id < kSlots; ++id)
    if (const Ref<GameObject>& indicator = _activeUITimer[static_cast<std::size_t>(id)];
        indicator && !running(id))
      indicator->SetActive(false);
  showLength();
  refreshButtons();
}

void Rampage::load() {
  if (!PlayerPrefs::HasKey(keys::kTimerRampage)) PlayerPrefs::SetFloat(keys::kTimerRampage, kDefaultDuration);
  timerRampage = PlayerPrefs::GetFloat(keys::kTimerRampage, kDefaultDuration);
  if (!std::isfinite(timerRampage) || timerRampage <= 0.0f) {
    Debug::LogWarning(fmt::format("the saved rampage length {} cannot be played; using {} s", timerRampage,
                                  kDefaultDuration));
    timerRampage = kDefaultDuration;
  }
  showLength();
}

void Rampage::showLength() {
  if (timerRampageDisplayText) timerRampageDisplayText->text = fmt::format("{:.1f} s", timerRampage);
}

void Rampage::Upgrade() {
  // From what is saved: a research that completes as the scene is made may come before this wakes.
  load();
  timerRampage += kUpgradeStep;
  PlayerPrefs::SetFloat(keys::kTimerRampage, timerRampage);
  showLength();
}

bool Rampage::validSlot(int id) {
  return id >= 0 && id < kSlots;
}

bool Rampage::pay(int gold) {
  if (!_wallet) _wallet = FindObjectOfType<Wallet>();
  if (!_wallet || _wallet->GetMoney() < gold) return false;
  _wallet->SetMoney(-static_cast<float>(gold));
  return true;
}

void Rampage::UseRampage(int id) {
  if (validSlot(id) && pay(kCost[static_cast<std::size_t>(id)])) startSlot(id);
}

void Rampage::RampageButtonLine(int id) {
  // One price for one rampage: the slot starts here rather than through UseRampage, which would charge
  // its own cost on top and start nothing once the first charge had left too little.
  if (validSlot(id) && pay(price[static_cast<std::size_t>(id)])) startSlot(id);
}

void Rampage::AdsRampage(int id) {
  if (validSlot(id)) startSlot(id);
}

bool& Rampage::activeFlag(int id) {
  return id == 0 ? _isActive1 : _isActive2;
}

bool Rampage::running(int id) const {
  return id == 0 ? _isActive1 : id == 1 ? _isActive2 : false;
}

void Rampage::startSlot(int id) {
  const auto i = static_cast<std::size_t>(id);
  _timer[i] = timerRampage;
  if (_activeUITimer[i]) _activeUITimer[i]->SetActive(true);
  if (_multiplier[i] <= kMaxMultiplier - 1) _multiplier[i] += 1;
  if (multiplierDisplayText[i]) multiplierDisplayText[i]->text = "X" + std::to_string(_multiplier[i] + 1);
  activeFlag(id) = true;
  if (progress[i]) progress[i]->fillAmount = 1.0f;
  if (_audioManager) _audioManager->SFXPlay(AudioManager::kRampage);
  applyToLines(factor());
}

void Rampage::stopSlot(int id) {
  activeFlag(id) = false;
  if (const Ref<GameObject>& indicator = _activeUITimer[static_cast<std::size_t>(id)])
    indicator->SetActive(false);
}

void Rampage::countDown(int id) {
  const auto i = static_cast<std::size_t>(id);
  _timer[i] -= Time::deltaTime();
  if (progress[i]) progress[i]->fillAmount = std::clamp(_timer[i] / timerRampage, 0.0f, 1.0f);
  if (_timer[i] <= 0.0f) stopSlot(id);
}

void Rampage::Update() {
  for (int id = 0; id < kSlots; ++id)
    if (running(id)) countDown(id);
  // Every frame: a unit the lines hand fresh numbers (an upgrade, a heal, one brought back) joins in,
  // and the lines go back to their own numbers once no slot runs.
  applyToLines(factor());
  refreshButtons();
}

float Rampage::factor() const {
  int step = 0;
  for (int id = 0; id < kSlots; ++id)
    if (running(id)) step = std::max(step, _multiplier[static_cast<std::size_t>(id)]);
  return static_cast<float>(step + 1);
}

void Rampage::applyToLines(float value) {
  for (const Ref<WarriorsCoreUpgrade>& line : _warriorsLine) {
    if (!line) continue;
    for (const Ref<WarriorAttack_1>& unit : line->_warriors)
      if (unit && unit->warriorEnable > 0 && !unit->isdead && unit->_rampageValue != value)
        unit->Rampage(value);
  }
  if (!_archersLine) return;
  for (const Ref<ArcherAttack>& archer : _archersLine->_archers)
    if (archer && archer->archerEnable > 0 && !archer->isdead && archer->_rampageValue != value)
      archer->Rampage(value);
}

void Rampage::refreshButtons() {
  const int gold = _wallet ? _wallet->GetMoney() : 0;
  for (std::size_t i = 0; i < rampageButtons.size(); ++i)
    if (rampageButtons[i]) rampageButtons[i]->interactable = gold >= kCost[i];
}

}  // namespace rp

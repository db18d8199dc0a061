/*
 * Runs the purchase flow shared by the defender lines, leaving the units themselves to the derived
 * classes. A derived class calls loadLevel first and startLine later, because the offer, the
 * restored units and the texts all depend on the level. A button press goes through Upgrade, which
 * checks and takes the gold, then through UseUpgrade, which raises the level and redraws the
 * labels. The stat row is derived from the level and unit count on demand, so only the level,
 * group and completed passes are saved.
 */
#include "game/upgrades/LineUpgrade.h"

#include <algorithm>
#include <cstdint>

#include <fmt/format.h>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/state/AudioManager.h"
#include "game/state/Wallet.h"
#include "services/analytics/AppMetEvents.h"
#include "services/save/SaveKeys.h"
#include "services/save/SavedInt.h"
#include "services/settings/GetIds.h"

namespace rp {

int LineUpgrade::GetCurrentPrice() const {
  const std::int64_t step = GetIds::Current().UpgradeIncrementCoin;
  // The multiplication is done in 64 bits so a high level cannot overflow int before the range is
  // applied. A step of 100 at level 4 gives 500.
  return SavedInt::Hold(step * (std::int64_t{currentLevel} + 1), SavedInt::kAmount);
}

bool LineUpgrade::goldReaches(int price) const {
  // Without a wallet object the stored gold still decides which picture the button shows, though
  // Upgrade refuses to sell.
  const int gold = _wallet ? _wallet->GetMoney() : Wallet::StoredMoney();
  return gold >= price;
}

void LineUpgrade::pay(int price) {
  // SetMoney takes a change, hence the minus sign. Callers must have checked that _wallet is set.
  _wallet->SetMoney(-static_cast<float>(price));
}

void LineUpgrade::playClick() const {
  if (_clickAudios && AudioManager::IsSoundOn()) _clickAudios->Play();
}

void LineUpgrade::Upgrade(const std::string& item) {
  // The price is read once, before UseUpgrade raises the level, so the amount checked is the
  // amount paid. The event is also sent before the rise, which is why it reports currentLevel + 1.
  const int price = GetCurrentPrice();
  if (!_wallet || !goldReaches(price)) return;
  pay(price);
  if (AppMetEvents* events = AppMetEvents::Instance)
    events->UpgradeItems(item, std::to_string(currentLevel + 1));
  UseUpgrade();
  // The next level costs more, so the offer is judged again after the rise. UseUpgrade does not do
  // this for callers that grant an upgrade directly.
  CheckAdsImage();
}

void LineUpgrade::UseUpgrade() {
  // The level must rise before the texts are written, as they show the next price and the next
  // effect.
  countUpgrade();
  UpdateLevel();
  UpdateText();
  playClick();
}

void LineUpgrade::UpdateText() {
  const std::string price = std::to_string(GetCurrentPrice());
  for (const Ref<Text>& label : priceDisplayText)
    if (label) label->text = price;
  if (levelDisplayText) levelDisplayText->text = "Level " + std::to_string(currentLevel + 1);
  if (effectDisplayText) effectDisplayText->text = effectText();
}

void LineUpgrade::CheckAdsImage() {
  const bool tooDear = !goldReaches(GetCurrentPrice());
  if (adsBlockImage) adsBlockImage->SetActive(tooDear);
  if (priceWrapper) priceWrapper->SetActive(!tooDear);
  if (button) button->sprite = buttonSprite[tooDear ? 1 : 0];
}

int LineUpgrade::rowIndex() const {
  if (_warriorLevel.empty()) return -1;
  // Levels beyond the last unit stay on that unit's row, and a short table lowers the index
  // further. With 9 units, level 12 gives 8; with only 5 rows it becomes 4.
  int index = std::clamp(currentLevel, 0, std::max(unitCount() - 1, 0));
  if (index >= static_cast<int>(_warriorLevel.size())) {
    Debug::LogWarning("defender line " + std::to_string(id) + " has " + std::to_string(_warriorLevel.size()) +
                      " stat rows for " + std::to_string(unitCount()) + " units; using its last row");
    index = static_cast<int>(_warriorLevel.size()) - 1;
  }
  return index;
}

const warriorLevel* LineUpgrade::rowInForce() const {
  const int index = rowIndex();
  if (index < 0) {
    Debug::LogWarning("defender line " + std::to_string(id) +
                      " has no stat rows; its units keep their numbers");
    return nullptr;
  }
  // Points into _warriorLevel, so it must not be kept across a change to that vector.
  return &_warriorLevel[static_cast<std::size_t>(index)];
}

int LineUpgrade::nextRowIndex() const {
  const int units = std::max(unitCount(), 1);
  // Limited by both units and rows. At level 12 with 9 units and 5 rows this is 4, equal to the
  // row in force, so nothing stronger follows. An empty table gives -1.
  return std::min({currentLevel + 1, units - 1, static_cast<int>(_warriorLevel.size()) - 1});
}

// The row the next purchase brings against the row in force; a line past its last row only re-equips.
std::string LineUpgrade::effectText() const {
  const int now = rowIndex();
  const int next = nextRowIndex();
  if (now < 0 || next <= now) return "Better equipment";
  const warriorLevel& a = _warriorLevel[static_cast<std::size_t>(now)];
  const warriorLevel& b = _warriorLevel[static_cast<std::size_t>(next)];
  std::string text;
  // Puts the line break before every entry but the first, so a single changed number leaves no
  // blank line.
  const auto add = [&text](const std::string& line) { text += (text.empty() ? "" : "\n") + line; };
  if (b.Health != a.Health) add(fmt::format("Health {} → {}", a.Health, b.Health));
  if (b.Attack != a.Attack) add(fmt::format("Attack {} → {}", a.Attack, b.Attack));
  if (b.AttackTimer != a.AttackTimer) add(fmt::format("Every {:g} s → {:g} s", a.AttackTimer, b.AttackTimer));
  return text.empty() ? "Better equipment" : text;
}

std::string LineUpgrade::counterKey() const {
  return keys::Key(keys::kCounter, id);
}

void LineUpgrade::loadLevel(const std::string& levelKey) {
  currentLevel = SavedInt::Get(levelKey, SavedInt::kLevel);
  cycleCounter = SavedInt::Get(keys::Key(keys::kCycleCounter, id), SavedInt::kLevel);
}

void LineUpgrade::startLine(int groups) {
  // The group is loaded here and not in loadLevel because its upper bound depends on the number of
  // groups. Without a saved value the scene's counter stands.
  if (PlayerPrefs::HasKey(counterKey())) counter = SavedInt::Get(counterKey(), {0, groups - 1});
  if (!_wallet) _wallet = FindObjectOfType<Wallet>();
  CheckAdsImage();
  if (_wallet) {
    // Gold can change outside this button, so each change switches between price and offer again.
    _wallet->MoneyChange.AddListener([this](float) { CheckAdsImage(); }, this);
  } else {
    Debug::LogWarning("defender line " + std::to_string(id) +
                      ": no wallet in the scene; it cannot be upgraded");
  }
  restoreLine();
  UpdateText();
}

void LineUpgrade::advanceCounter(int groups) {
  counter += 1;
  // Groups run from 0 to groups - 1. With 3 groups, a counter of 2 becomes 3, adds one completed
  // pass and returns to 0.
  if (counter >= groups) {
    cycleCounter += 1;
    PlayerPrefs::SetInt(keys::Key(keys::kCycleCounter, id), cycleCounter);
    counter = 0;
  }
  PlayerPrefs::SetInt(counterKey(), counter);
}

}  // namespace rp

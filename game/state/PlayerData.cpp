/*
 * Keeps the level counter both in a field, loaded at wake and advanced by SetLevel, and in the
 * store, which the readers consult unless a registered source supplies a fixed level.
 */
#include "game/state/PlayerData.h"

#include "services/save/SaveKeys.h"
#include "services/save/SavedInt.h"

namespace rp {

Ref<PlayerData> PlayerData::Instance;
Ref<Behaviour> PlayerData::_fixedLevel;

void PlayerData::Awake() {
  RegisterInstance(Instance, this);
  level = 0;
  if (PlayerPrefs::HasKey(keys::kLevel)) level = SavedInt::Get(keys::kLevel, SavedInt::kLevel);
}

int PlayerData::GetLevel() const {
  return CurrentLevel();
}

int PlayerData::CurrentLevel() {
  if (const auto* source = dynamic_cast<const FixedLevel*>(_fixedLevel.get())) {
    if (const std::optional<int> fixed = source->fixedLevel()) return *fixed;
  }
  return SavedInt::Get(keys::kLevel, SavedInt::kLevel);
}

int PlayerData::DisplayLevel() {
  return CurrentLevel() + 1;
}

void PlayerData::RegisterFixedLevel(Behaviour* source) {
  if (dynamic_cast<FixedLevel*>(source) == nullptr) {
    Debug::LogWarning("PlayerData: the registered object has no fixed level");
    return;
  }
  RegisterInstance(_fixedLevel, source);
}

void PlayerData::SetLevel() {
  // The holder's own count wins over anything written to the store since the start.
  level += 1;
  // Raised before the save, so a listener should take the new level from the argument: the store
  // still holds the previous count at this point.
  LevelChange.Invoke(level);
  PlayerPrefs::SetInt(keys::kLevel, level);
}

}  // namespace rp

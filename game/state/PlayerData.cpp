#include "game/state/PlayerData.h"

#include "game/battle/QuestManager.h"
#include "game/state/SaveKeys.h"
#include "game/state/SavedInt.h"

namespace rp {

Ref<PlayerData> PlayerData::Instance;

void PlayerData::Awake() {
  RegisterInstance(Instance, this);
  level = 0;
  if (PlayerPrefs::HasKey(keys::kLevel)) level = SavedInt::Get(keys::kLevel, SavedInt::kLevel);
}

int PlayerData::GetLevel() const {
  return CurrentLevel();
}

int PlayerData::CurrentLevel() {
  if (QuestManager::Instance && QuestManager::Instance->testLevel) return QuestManager::Instance->LevelNo;
  return SavedInt::Get(keys::kLevel, SavedInt::kLevel);
}

void PlayerData::SetLevel() {
  // The holder's own count wins over anything written to the store since the start.
  level += 1;
  LevelChange.Invoke(level);
  PlayerPrefs::SetInt(keys::kLevel, level);
}

}  // namespace rp

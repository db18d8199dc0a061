#include "game/state/PlayerData.h"

#include "game/battle/QuestManager.h"
#include "game/state/SaveKeys.h"

namespace rp {

Ref<PlayerData> PlayerData::Instance;

void PlayerData::Awake() {
  RegisterInstance(Instance, this);
  level = 0;
  if (PlayerPrefs::HasKey(keys::kLevel)) level = PlayerPrefs::GetInt(keys::kLevel);
}

int PlayerData::GetLevel() const {
  return CurrentLevel();
}

int PlayerData::CurrentLevel() {
  if (QuestManager::Instance && QuestManager::Instance->testLevel) return QuestManager::Instance->LevelNo;
  return PlayerPrefs::GetInt(keys::kLevel);
}

void PlayerData::SetLevel() {
  // The holder's own count wins over anything written to the store since the start.
  level += 1;
  LevelChange.Invoke(level);
  PlayerPrefs::SetInt(keys::kLevel, level);
}

}  // namespace rp

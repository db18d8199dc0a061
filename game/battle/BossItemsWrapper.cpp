/*
 * Turns the player's level into the look of the portrait row, once at start; portraits beyond the
 * next boss are left untouched.
 */
#include "game/battle/BossItemsWrapper.h"

#include "game/battle/BossItem.h"
#include "game/state/PlayerData.h"

namespace rp {

void BossItemsWrapper::Start() {
  if (_bossItem.empty())
    for (BossItem* item : gameObject()->GetComponentsInChildren<BossItem>(true)) _bossItem.emplace_back(item);
  const int level = _playerData ? _playerData->GetLevel() : PlayerData::CurrentLevel();
  // Whole division: level 12 gives 2, so portraits 0 and 1 are ticked and portrait 2 is
  // highlighted.
  const int passed = level / kLevelsPerBoss;
  const int portraits = static_cast<int>(_bossItem.size());
  for (int i = 0; i < passed && i < portraits; ++i)
    if (_bossItem[static_cast<std::size_t>(i)]) _bossItem[static_cast<std::size_t>(i)]->Check(1);
  if (passed < portraits && _bossItem[static_cast<std::size_t>(passed)])
    _bossItem[static_cast<std::size_t>(passed)]->Check(0);
}

}  // namespace rp

/*
 * Takes a snapshot of the game's global battle state and turns it into one line of text. Read
 * copies the values at the moment of the call, so a report does not change as play goes on.
 */
#include "app/LevelReport.h"

#include <fmt/format.h>

#include "game/battle/MainBuild.h"
#include "game/battle/QuestManager.h"
#include "game/state/PlayerData.h"

namespace rp {

LevelReport LevelReport::Read(double seconds) {
  LevelReport r;
  r.seconds = seconds;
  r.level = PlayerData::DisplayLevel();
  // Tested first, so a level flagged as both dead and won counts as lost.
  if (MainBuild::Isdead) {
    r.outcome = Outcome::Lost;
  } else if (QuestManager::isWinner) {
    r.outcome = Outcome::Won;
  }
  if (const QuestManager* director = QuestManager::Instance) {
    r.enemiesTotal = director->_tempTotalEnemies;
    r.bossesTotal = director->_tempTotalBoss;
    r.enemiesKilled = director->countEnemyUnit;
    r.bossesKilled = director->countBossUnit;
  }
  return r;
}

std::string LevelReport::line() const {
  const char* word = outcome == Outcome::Won ? "won" : outcome == Outcome::Lost ? "lost" : "unfinished";
  return fmt::format("level {}: {} in {:.1f} s, enemies {}/{}, bosses {}/{}", level, word, seconds,
                     enemiesKilled, enemiesTotal, bossesKilled, bossesTotal);
}

}  // namespace rp

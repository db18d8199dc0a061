#pragma once

#include <string>

namespace rp {

// How the level being played stands: its outcome, play time and kills, as the headless run prints it.
struct LevelReport {
  enum class Outcome { Playing, Won, Lost };

  int level = 1;  // 1-based, as the player sees it
  Outcome outcome = Outcome::Playing;
  double seconds = 0.0;
  int enemiesKilled = 0;
  int enemiesTotal = 0;
  int bossesKilled = 0;
  int bossesTotal = 0;

  // Read from the running game scene; `seconds` is the play time so far.
  static LevelReport Read(double seconds);
  // "level 1: lost in 27.4 s, enemies 20/24, bosses 0/0" (fields in a fixed order for scripts).
  std::string line() const;
};

}  // namespace rp

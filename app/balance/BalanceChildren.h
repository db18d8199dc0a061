#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/balance/BalanceTable.h"

namespace rp {

// One seeded playthrough: the arguments of a child game (after the program's name), its folder (its
// data folder and its log), and the level whose win ends it.
struct BalanceJob {
  std::vector<std::string> args;
  std::filesystem::path dir;
  int lastLevel = 1;
};

struct BalanceJobResult {
  std::vector<LevelAttempt> attempts;
  // Set when the child ended before the last level was won or a level became a wall.
  std::string problem;
};

// Plays balance jobs as child processes of this very program, a number of them at once, and reads
// their level records as they come. A run ends once its last level is won, or at a level lost
// kWallTries times in a row: a player would not get past it either.
class BalanceChildren {
 public:
  static constexpr int kWallTries = 10;
  using Progress = std::function<void(int done, int total)>;

  // The results by job, in the jobs' order whatever order they finish in.
  static std::vector<BalanceJobResult> Run(const std::vector<BalanceJob>& jobs, int atOnce,
                                           const Progress& progress);
};

}  // namespace rp

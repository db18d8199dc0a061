#pragma once

#include <optional>
#include <string>
#include <vector>

namespace rp {

// One try of one level, as a child run's "record" line tells it.
struct LevelAttempt {
  int level = 1;
  bool won = false;
  double seconds = 0.0;
  int kills = 0;
  int castle = 0;
  int earned = 0;
  int spent = 0;
  int purchases = 0;

  // Reads "record {json}"; nothing for any other line or a record that does not read.
  static std::optional<LevelAttempt> FromRecord(const std::string& line);
};

// One line of balance.csv: one level under one policy and one settings document. The rates and times
// are over the runs that reached the level; gold and purchases are per run, summed over its tries.
struct BalanceRow {
  int level = 1;
  std::string policy;
  std::string settings;
  int runs = 0;
  int attempts = 0;
  double firstTryWinRate = 0.0;
  double winRate = 0.0;  // won tries / tries
  double medianSeconds = 0.0;
  double p90Seconds = 0.0;
  double kills = 0.0;       // per try
  double castleLeft = 0.0;  // per won try
  double earned = 0.0;
  double spent = 0.0;
  double upgrades = 0.0;
};

// Gathers the runs of every policy and document and sums them up level by level.
class BalanceTable {
 public:
  // One run's tries in the order played. Series keep the order of their first run.
  void add(const std::string& settings, const std::string& policy, const std::vector<LevelAttempt>& run);
  std::vector<BalanceRow> rows(int firstLevel, int lastLevel) const;
  // With a header; a level no run reached shows its counts only.
  static std::string Csv(const std::vector<BalanceRow>& rows);

 private:
  struct Series {
    std::string settings;
    std::string policy;
    std::vector<std::vector<LevelAttempt>> runs;
  };
  static BalanceRow Row(const Series& series, int level);
  std::vector<Series> series_;
};

}  // namespace rp

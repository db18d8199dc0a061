#pragma once

#include <string>
#include <utility>
#include <vector>

namespace rp {

// What a document's values must be for the game to play well, kept beside the record's field list and
// checked by the settings linter. Paths name members with dots and any array element with "[]":
// "BossKill.goldMin", "advertisers[].rewardedSettings.orderAndroid".
struct JsonRules {
  enum class Severity { Warning, Error };

  // A number outside min…max is a finding; a missing key counts as 0 when the reader reads fresh.
  struct Limit {
    std::string path;
    double min = 0.0;
    double max = 0.0;
    Severity severity = Severity::Error;
    // What goes wrong outside the range: "no castle: every level is lost at once".
    std::string why;
  };
  // Random bounds and ranges: `low` must not be above `high`.
  struct Order {
    std::string low;
    std::string high;
  };

  // The reader reads fresh (a missing key reads as zero) rather than keeping what it had.
  bool missingReadsAsZero = true;
  std::vector<Limit> limits;
  std::vector<Order> orders;
  // Arrays read side by side: they must be equally long.
  std::vector<std::vector<std::string>> parallel;
  // Read but never used: missing is fine.
  std::vector<std::string> unused;

  const Limit* limit(const std::string& path) const {
    for (const Limit& l : limits)
      if (l.path == path) return &l;
    return nullptr;
  }
};

}  // namespace rp

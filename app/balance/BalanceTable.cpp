/*
 * Turns the children's record lines into tries and sums them up for the CSV and the chart.
 * FromRecord parses one line, add files a whole run under its settings and policy, and rows works
 * out one BalanceRow per series and level. Row returns early for a level nobody reached, and both
 * Csv and the chart recognise that case by a run count of 0.
 */
#include "app/balance/BalanceTable.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace rp {

namespace {

constexpr const char* kRecordPrefix = "record ";

// The nearest-rank percentile of a sorted list.
double Percentile(const std::vector<double>& sorted, double share) {
  // For 5 values and a share of 0.9, 4.5 rounds up to rank 5, the largest. The list must not be
  // empty.
  const auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(sorted.size())));
  return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

// Needs a sorted list with at least one value; an even count averages the middle two.
double Median(const std::vector<double>& sorted) {
  const std::size_t n = sorted.size();
  return n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2.0;
}

// A document's file name may hold a comma or a quote.
std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\n") == std::string::npos) return text;
  std::string quoted = "\"";
  // Inner quotes are doubled: a"b,c becomes "a""b,c".
  for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + '"';
}

double Share(double part, double whole) {
  return whole > 0 ? part / whole : 0.0;
}

}  // namespace

std::optional<LevelAttempt> LevelAttempt::FromRecord(const std::string& line) {
  // rfind with position 0 tests only the start of the line, so other output of the child is
  // cheaply passed over.
  if (line.rfind(kRecordPrefix, 0) != 0) return std::nullopt;
  const nlohmann::json j = nlohmann::json::parse(line.substr(std::string(kRecordPrefix).size()), nullptr,
                                                 /*allow_exceptions=*/false);
  if (!j.is_object()) return std::nullopt;
  LevelAttempt a;
  // at throws for a missing key and get for a wrong type; either way the whole record is dropped
  // instead of being half filled.
  try {
    a.level = j.at("level").get<int>();
    a.won = j.at("won").get<bool>();
    a.seconds = j.at("seconds").get<double>();
    a.kills = j.at("enemies").get<int>() + j.at("bosses").get<int>();
    a.castle = j.at("castle").get<int>();
    a.earned = j.at("earned").get<int>();
    a.spent = j.at("spent").get<int>();
    a.purchases = j.at("purchases").get<int>();
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
  return a;
}

void BalanceTable::add(const std::string& settings, const std::string& policy,
                       const std::vector<LevelAttempt>& run) {
  auto it = std::find_if(series_.begin(), series_.end(),
                         [&](const Series& s) { return s.settings == settings && s.policy == policy; });
  if (it == series_.end()) it = series_.insert(series_.end(), Series{settings, policy, {}});
  // A run without tries is kept too, so its series still gets rows, with counts of 0.
  it->runs.push_back(run);
}

// Say one run wins the level at once and another loses, then wins: runs is 2, attempts 3,
// firstTryWinRate 1/2 and winRate 2/3. If they earned 100 and 30 + 90 gold, earned is 220 / 2 =
// 110.
BalanceRow BalanceTable::Row(const Series& series, int level) {
  BalanceRow row;
  row.level = level;
  row.policy = series.policy;
  row.settings = series.settings;
  std::vector<double> seconds;
  int firstTryWins = 0, wins = 0;
  double kills = 0, castle = 0, earned = 0, spent = 0, upgrades = 0;
  for (const std::vector<LevelAttempt>& run : series.runs) {
    bool first = true;
    for (const LevelAttempt& a : run) {
      if (a.level != level) continue;
      if (first) {
        ++row.runs;
        if (a.won) ++firstTryWins;
        first = false;
      }
      ++row.attempts;
      seconds.push_back(a.seconds);
      kills += a.kills;
      if (a.won) {
        ++wins;
        // Castle health counts only for won tries, matching the division by wins below.
        castle += a.castle;
      }
      earned += a.earned;
      spent += a.spent;
      upgrades += a.purchases;
    }
  }
  // Median and Percentile index into the list and cannot take an empty one.
  if (row.runs == 0) return row;
  std::sort(seconds.begin(), seconds.end());
  row.firstTryWinRate = Share(firstTryWins, row.runs);
  row.winRate = Share(wins, row.attempts);
  row.medianSeconds = Median(seconds);
  row.p90Seconds = Percentile(seconds, 0.9);
  row.kills = Share(kills, row.attempts);
  row.castleLeft = Share(castle, wins);
  row.earned = Share(earned, row.runs);
  row.spent = Share(spent, row.runs);
  row.upgrades = Share(upgrades, row.runs);
  return row;
}

std::vector<BalanceRow> BalanceTable::rows(int firstLevel, int lastLevel) const {
  std::vector<BalanceRow> rows;
  for (const Series& series : series_)
    for (int level = firstLevel; level <= lastLevel; ++level) rows.push_back(Row(series, level));
  return rows;
}

std::string BalanceTable::Csv(const std::vector<BalanceRow>& rows) {
  std::string csv =
      "level,policy,settings,runs,attempts,first_try_win_rate,win_rate,median_seconds,p90_seconds,kills,"
      "castle_health_left,gold_earned,gold_spent,upgrades_bought\n";
  for (const BalanceRow& r : rows) {
    csv += fmt::format("{},{},{},{},{}", r.level, r.policy, CsvField(r.settings), r.runs, r.attempts);
    // An unreached level gets empty fields in place of zeros, which would read as measured values,
    // and keeps the column count.
    if (r.runs > 0)
      csv += fmt::format(",{:.3f},{:.3f},{:.1f},{:.1f},{:.1f},{:.1f},{:.0f},{:.0f},{:.1f}", r.firstTryWinRate,
                         r.winRate, r.medianSeconds, r.p90Seconds, r.kills, r.castleLeft, r.earned, r.spent,
                         r.upgrades);
    else
      csv += ",,,,,,,,,";
    csv += '\n';
  }
  return csv;
}

}  // namespace rp

/*
 * Draws balance rows as two stacked panels, win rate above and gold below, and saves them as a
 * PNG. Write finds the level range and the highest gold, sets up a Panel for each figure and
 * groups the rows into series. Plot then turns levels and values into pixels for both panels, so
 * they share one horizontal scale. The series hold pointers into the caller's rows, and a line
 * runs from left to right because BalanceTable lists a series' levels in ascending order.
 */
#include "app/balance/BalanceChart.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <fmt/format.h>

#include "app/balance/ChartCanvas.h"

namespace rp {

namespace {

constexpr ChartColour kInk{40, 40, 40};
constexpr ChartColour kGrid{225, 225, 225};
constexpr int kLeft = 100;
constexpr int kPlotWidth = 900;
constexpr int kLegendX = kLeft + kPlotWidth + 40;

ChartColour PolicyColour(const std::string& policy) {
  if (policy == "none") return {205, 60, 50};
  if (policy == "spender") return {40, 155, 75};
  return {40, 105, 200};
}

// 1, 2, 2.5 or 5 times a power of ten, at least `value`.
double NiceCeiling(double value) {
  // Zero has no logarithm; returning 1 also gives a chart without any gold a scale that Y can
  // divide by.
  if (value <= 0) return 1.0;
  // For 340 the power is 100: steps 1, 2 and 2.5 reach 250 at most, so step 5 is taken and the
  // result is 500.
  const double power = std::pow(10.0, std::floor(std::log10(value)));
  for (double step : {1.0, 2.0, 2.5, 5.0, 10.0})
    if (step * power >= value) return step * power;
  return 10.0 * power;
}

struct Panel {
  int top = 0;
  int height = 0;
  double yMax = 1.0;
  std::string title;
  // Must give figures in the unit of yMax, since Y divides one by the other; the win rate is
  // therefore scaled to 0-100.
  std::function<double(const BalanceRow&)> value;
  std::function<std::string(double)> tick;
};

class Plot {
 public:
  Plot(ChartCanvas& canvas, int firstLevel, int lastLevel)
      : canvas_(canvas), first_(firstLevel), last_(lastLevel) {}

  double x(int level) const {
    // A single level leaves no span to divide by, so it sits in the middle of the plot, at 550.
    if (last_ == first_) return kLeft + kPlotWidth / 2.0;
    return kLeft + kPlotWidth * static_cast<double>(level - first_) / (last_ - first_);
  }
  // Pixel rows grow downwards, so the share of yMax is subtracted from 1: 75 of 100 in a panel
  // with top 90 and height 270 lands at 157.5. The clamp holds values beyond the scale at the
  // panel's edge.
  static double Y(const Panel& p, double v) {
    return p.top + p.height * (1.0 - std::clamp(v / p.yMax, 0.0, 1.0));
  }

  void axes(const Panel& p) {
    constexpr int kYTicks = 4;
    for (int k = 0; k <= kYTicks; ++k) {
      const double v = p.yMax * k / kYTicks;
      const int y = static_cast<int>(std::lround(Y(p, v)));
      canvas_.fill(kLeft, y, kPlotWidth, 1, kGrid);
      canvas_.text(kLeft - 10, y, p.tick(v), kInk, 16, ChartCanvas::Align::Right);
    }
    // Levels 1-32 give 2.0 and so step 2: labels at 1, 3 and so on up to 29, then 32, because 31
    // is less than a step from the last. A short range gives a fraction that truncates to 0, which
    // max raises to 1.
    const int step = std::max(1, static_cast<int>(NiceCeiling((last_ - first_ + 1) / 16.0)));
    for (int level = first_; level <= last_; ++level) {
      // Every step-th level and the last, whose label must not run into the one before it.
      if (level != last_ && ((level - first_) % step != 0 || last_ - level < step)) continue;
      const int at = static_cast<int>(std::lround(x(level)));
      canvas_.fill(at, p.top + p.height, 1, 6, kInk);
      canvas_.text(at, p.top + p.height + 18, std::to_string(level), kInk, 16, ChartCanvas::Align::Centre);
    }
    canvas_.fill(kLeft, p.top, 2, p.height + 1, kInk);
    canvas_.fill(kLeft, p.top + p.height, kPlotWidth, 2, kInk);
    canvas_.text(kLeft, p.top - 16, p.title, kInk, 18);
  }

  // One line through the levels the series reached; a level no run reached breaks it.
  void series(const Panel& p, const std::vector<const BalanceRow*>& rows, bool dashed) {
    // Needs at least one row; BySeries adds a row to each series it creates.
    const ChartColour colour = PolicyColour(rows.front()->policy);
    const BalanceRow* previous = nullptr;
    for (const BalanceRow* row : rows) {
      if (row->runs == 0) {
        previous = nullptr;
        continue;
      }
      const double px = x(row->level), py = Y(p, p.value(*row));
      if (previous != nullptr)
        canvas_.line(x(previous->level), Y(p, p.value(*previous)), px, py, colour, 3, dashed);
      // The marker keeps a level visible when neither neighbour was reached and no line touches
      // it.
      canvas_.fill(static_cast<int>(px) - 3, static_cast<int>(py) - 3, 7, 7, colour);
      previous = row;
    }
  }

 private:
  ChartCanvas& canvas_;
  int first_;
  int last_;
};

using Series = std::vector<const BalanceRow*>;

// Groups by policy and settings together, in order of first appearance. The pointers hold only as
// long as `rows` is neither changed nor destroyed.
std::vector<Series> BySeries(const std::vector<BalanceRow>& rows) {
  std::vector<Series> all;
  for (const BalanceRow& row : rows) {
    auto it = std::find_if(all.begin(), all.end(), [&](const Series& s) {
      return s.front()->policy == row.policy && s.front()->settings == row.settings;
    });
    if (it == all.end()) it = all.insert(all.end(), Series{});
    it->push_back(&row);
  }
  return all;
}

void Legend(ChartCanvas& canvas, const std::vector<Series>& series,
            const std::vector<std::string>& documents) {
  int y = 90;
  canvas.text(kLegendX, y, "Policy", kInk, 18);
  std::vector<std::string> shown;
  for (const Series& s : series) {
    const std::string& policy = s.front()->policy;
    // With two settings documents a policy has two series but one colour, so it is listed once.
    if (std::find(shown.begin(), shown.end(), policy) != shown.end()) continue;
    shown.push_back(policy);
    y += 30;
    canvas.fill(kLegendX, y - 2, 36, 5, PolicyColour(policy));
    canvas.text(kLegendX + 46, y, policy, kInk, 17);
  }
  y += 50;
  canvas.text(kLegendX, y, "Settings", kInk, 18);
  for (std::size_t d = 0; d < documents.size(); ++d) {
    y += 30;
    canvas.line(kLegendX, y, kLegendX + 36, y, kInk, 3, d > 0);
    canvas.text(kLegendX + 46, y, documents[d], kInk, 15);
  }
}

}  // namespace

bool BalanceChart::Write(const std::vector<BalanceRow>& rows, const std::vector<std::string>& documents,
                         const std::string& title, const std::filesystem::path& file) {
  if (rows.empty()) return false;
  ChartCanvas canvas(kWidth, kHeight);
  canvas.text(kLeft, 28, title, kInk, 22);
  double goldMax = 0.0;
  int first = rows.front().level, last = first;
  for (const BalanceRow& row : rows) {
    // The maximum spans all series, so both documents and all policies are drawn to the same gold
    // scale.
    goldMax = std::max(goldMax, row.earned);
    first = std::min(first, row.level);
    last = std::max(last, row.level);
  }
  const Panel winRate{90,
                      270,
                      100.0,
                      "Win rate per try (%)",
                      [](const BalanceRow& r) { return 100.0 * r.winRate; },
                      [](double v) { return fmt::format("{:.0f}", v); }};
  const Panel gold{440,
                   270,
                   NiceCeiling(goldMax),
                   "Gold earned per run at the level",
                   [](const BalanceRow& r) { return r.earned; },
                   [](double v) { return fmt::format("{:.0f}", v); }};
  Plot plot(canvas, first, last);
  const std::vector<Series> series = BySeries(rows);
  for (const Panel* panel : {&winRate, &gold}) {
    plot.axes(*panel);
    for (const Series& s : series) {
      const auto doc = std::find(documents.begin(), documents.end(), s.front()->settings);
      // Dashed only if the name is found after the first place; a name missing from `documents` is
      // drawn solid, so the names must match the rows' settings.
      plot.series(*panel, s, doc != documents.begin() && doc != documents.end());
    }
  }
  canvas.text(kLeft + kPlotWidth / 2, gold.top + gold.height + 48, "Level", kInk, 18,
              ChartCanvas::Align::Centre);
  Legend(canvas, series, documents);
  return canvas.writePng(file);
}

}  // namespace rp

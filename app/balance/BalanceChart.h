#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/balance/BalanceTable.h"

namespace rp {

// The picture of a balance run read at a glance: the win rate per level above, the gold earned per
// level below, one line per policy in its colour, solid for the first settings document and dashed
// for the one compared with it; axes, labels and a legend.
class BalanceChart {
 public:
  static constexpr int kWidth = 1280;
  static constexpr int kHeight = 800;

  // `documents`: the settings documents in the order they were played (one or two).
  static bool Write(const std::vector<BalanceRow>& rows, const std::vector<std::string>& documents,
                    const std::string& title, const std::filesystem::path& file);
};

}  // namespace rp

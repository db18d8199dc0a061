#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace rp {

// An analytics parameter keeps its kind: a number, a boolean or a text.
using AnalyticsValue = std::variant<int, bool, std::string>;
// Parameters in the order they were put in.
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

// The analytics service as the game sees it: report an event with a name and its parameters. A phone
// build puts the platform's own client behind this.
class AnalyticsClient {
 public:
  virtual ~AnalyticsClient() = default;
  virtual void ReportEvent(const std::string& name, const AnalyticsParams& params) = 0;
};

}  // namespace rp

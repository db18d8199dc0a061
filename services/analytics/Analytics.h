#pragma once

#include <memory>

#include "engine/core/EngineSystem.h"
#include "services/analytics/AnalyticsClient.h"

namespace rp {

class Engine;

// Holds the analytics client of the running app: by default the JSON-lines file analytics.jsonl in the
// data folder (nothing is written when the engine has no data folder).
class Analytics : public EngineSystem {
 public:
  explicit Analytics(Engine& engine);
  AnalyticsClient& client() { return *client_; }
  void setClient(std::unique_ptr<AnalyticsClient> client) { client_ = std::move(client); }

 private:
  std::unique_ptr<AnalyticsClient> client_;
};

}  // namespace rp

/*
 * Chooses the analytics client once, at construction, from the engine's data folder. Without a
 * folder a client that discards events is installed, so callers can report without checking for
 * one.
 */
#include "services/analytics/Analytics.h"

#include "engine/core/Engine.h"
#include "services/analytics/JsonlAnalyticsClient.h"

namespace rp {

namespace {
class DroppingClient : public AnalyticsClient {
 public:
  void ReportEvent(const std::string&, const AnalyticsParams&) override {}
};
}  // namespace

Analytics::Analytics(Engine& engine) {
  const auto& dir = engine.options().dataDir;
  if (dir.empty()) {
    client_ = std::make_unique<DroppingClient>();
  } else {
    client_ = std::make_unique<JsonlAnalyticsClient>(dir / "analytics.jsonl");
  }
}

}  // namespace rp

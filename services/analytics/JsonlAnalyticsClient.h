#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "services/analytics/AnalyticsClient.h"

namespace rp {

// The desktop analytics client: each event becomes one JSON line
// {"time": "<local ISO-8601>", "event": "<name>", "params": {...}} appended to a file.
class JsonlAnalyticsClient : public AnalyticsClient {
 public:
  using Clock = std::function<std::string()>;

  // `localIsoTime` gives the time stamp of each line (the device's local time by default).
  explicit JsonlAnalyticsClient(std::filesystem::path file, Clock localIsoTime = {});
  void ReportEvent(const std::string& name, const AnalyticsParams& params) override;

  const std::filesystem::path& file() const { return file_; }
  // One line as it is written (without the newline).
  static std::string EncodeLine(const std::string& time, const std::string& name,
                                const AnalyticsParams& params);
  // Local time as ISO-8601 with the offset, e.g. 2026-12-23T10:04:05+01:00.
  static std::string LocalIsoNow();

 private:
  std::filesystem::path file_;
  Clock localIsoTime_;
  bool warned_ = false;
};

}  // namespace rp

/*
 * Turns each reported event into one line of JSON and appends it to a file that is opened afresh
 * for every event. ReportEvent takes the time stamp from the clock given at construction, and
 * EncodeLine builds the text without touching any state. When the file cannot be opened the event
 * is lost, and the game plays on.
 */
#include "services/analytics/JsonlAnalyticsClient.h"

#include <chrono>
#include <ctime>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/log/Debug.h"

namespace rp {

JsonlAnalyticsClient::JsonlAnalyticsClient(std::filesystem::path file, Clock localIsoTime)
    : file_(std::move(file)), localIsoTime_(localIsoTime ? std::move(localIsoTime) : Clock(&LocalIsoNow)) {}

std::string JsonlAnalyticsClient::LocalIsoNow() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  localtime_r(&now, &tm);
  char stamp[40];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S%z", &tm);
  std::string text(stamp);
  // strftime writes +0100; ISO-8601's extended form is +01:00.
  if (text.size() >= 5) text.insert(text.size() - 2, ":");
  return text;
}

std::string JsonlAnalyticsClient::EncodeLine(const std::string& time, const std::string& name,
                                             const AnalyticsParams& params) {
  nlohmann::ordered_json line;
  line["time"] = time;
  line["event"] = name;
  nlohmann::ordered_json values = nlohmann::ordered_json::object();
  // Not a structured binding: clang 14 (the fuzz build) cannot capture one.
  for (const auto& param : params) {
    // Keeps each value's own JSON type; of two parameters with the same key, the later one wins.
    std::visit([&values, &key = param.first](const auto& v) { values[key] = v; }, param.second);
  }
  line["params"] = std::move(values);
  // Indent -1 keeps the object on one line, as one line per event requires. The replace handler
  // swaps invalid UTF-8 for U+FFFD, where the default handler would throw.
  return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void JsonlAnalyticsClient::ReportEvent(const std::string& name, const AnalyticsParams& params) {
  std::ofstream out(file_, std::ios::app);
  if (!out) {
    // Opening is tried again for each event, so writing resumes once it succeeds, but the warning
    // comes only once per client.
    if (!warned_) Debug::LogWarning("analytics: cannot write " + file_.string() + "; events are dropped");
    warned_ = true;
    return;
  }
  out << EncodeLine(localIsoTime_(), name, params) << '\n';
}

}  // namespace rp

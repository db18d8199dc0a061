/*
 * Mirrors a list of scheduled notifications to a JSON file in the data folder. The constructor
 * reads that file; after that, schedule() and onAfterUpdate() change the list in memory and
 * rewrite the file whole. An update compares fire times with the Device clock, toasts what is due
 * and moves it from scheduled_ to displayed_. Channels and displayed notifications are held in
 * memory only, so a channel has to be registered in each run before schedule() accepts it.
 */
#include "engine/device/LocalNotifications.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/device/Device.h"
#include "engine/log/Debug.h"

namespace rp {

namespace {

constexpr std::size_t kMaxFileBytes = 256 * 1024;

// Fractions are dropped: a time of 100.9 s is stored as 100 and comes back slightly earlier.
std::int64_t Seconds(std::chrono::system_clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

nlohmann::json ToJson(const LocalNotification& n) {
  return {{"id", n.id},
          {"channel", n.channel},
          {"title", n.title},
          {"text", n.text},
          {"smallIcon", n.smallIcon},
          {"largeIcon", n.largeIcon},
          {"fireAt", Seconds(n.fireTime)}};
}

// Ids count up from 1; a larger one is not ours, and would run the next id past the int.
constexpr std::int64_t kMaxId = 1'000'000'000;
// The clock counts nanoseconds in 64 bits: about 292 years either side of 1970.
constexpr std::int64_t kMaxFireSeconds = 9'000'000'000;

// The whole number under `key` (0 when absent); nothing when it is another kind or outside ±`limit`.
std::optional<std::int64_t> WholeNumber(const nlohmann::json& j, const char* key, std::int64_t limit) {
  const auto it = j.find(key);
  if (it == j.end()) return 0;
  // Unsigned comes first because is_number_integer() is also true for it. Comparing before the
  // cast matters: 18446744073709551615 would turn into -1 as a signed value and pass the range
  // test.
  if (it->is_number_unsigned()) {
    const auto v = it->get<std::uint64_t>();
    return v <= static_cast<std::uint64_t>(limit) ? std::optional<std::int64_t>(v) : std::nullopt;
  }
  if (!it->is_number_integer()) return std::nullopt;
  const auto v = it->get<std::int64_t>();
  return v >= -limit && v <= limit ? std::optional<std::int64_t>(v) : std::nullopt;
}

// Nothing when the id or the time is not a whole number in range; a text of another kind throws.
std::optional<LocalNotification> FromJson(const nlohmann::json& j) {
  const auto id = WholeNumber(j, "id", kMaxId);
  const auto fireAt = WholeNumber(j, "fireAt", kMaxFireSeconds);
  if (!id || !fireAt) return std::nullopt;
  LocalNotification n;
  n.id = static_cast<int>(*id);
  n.channel = j.value("channel", std::string());
  n.title = j.value("title", std::string());
  n.text = j.value("text", std::string());
  n.smallIcon = j.value("smallIcon", std::string());
  n.largeIcon = j.value("largeIcon", std::string());
  // The largest accepted value, 9,000,000,000 s, is 9.0e18 ns, just under the signed 64-bit limit
  // of about 9.22e18.
  n.fireTime = std::chrono::system_clock::time_point(std::chrono::seconds(*fireAt));
  return n;
}

}  // namespace

LocalNotifications::LocalNotifications(Engine& engine) : engine_(engine) {
  load();
}

std::filesystem::path LocalNotifications::file() const {
  const auto& dir = engine_.options().dataDir;
  return dir.empty() ? std::filesystem::path() : dir / "notifications.json";
}

void LocalNotifications::load() {
  const auto path = file();
  std::error_code ec;
  if (path.empty() || !std::filesystem::exists(path, ec)) return;
  // When the size cannot be read, file_size returns the largest value of its type, so that case
  // ends here too.
  if (std::filesystem::file_size(path, ec) > kMaxFileBytes) {
    Debug::LogWarning("notifications: " + path.string() + " is too large to be ours; starting with none");
    return;
  }
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions off, malformed text gives a discarded value, which is not an array and so
  // takes the same path as a wrong top-level kind.
  const auto list = nlohmann::json::parse(text.str(), nullptr, false);
  if (!list.is_array()) {
    Debug::LogWarning("notifications: " + path.string() + " cannot be read; starting with none");
    return;
  }
  for (const auto& entry : list) {
    if (!entry.is_object()) continue;
    std::optional<LocalNotification> read;
    try {
      read = FromJson(entry);
    } catch (const nlohmann::json::exception&) {
      // A text of another kind: left out with the rest below.
    }
    if (!read) {
      Debug::LogWarning("notifications: an entry of the wrong shape was left out");
      continue;
    }
    // Keeps new ids above all restored ones: entries 3, 7 and 5 leave nextId_ at 8.
    nextId_ = std::max(nextId_, read->id + 1);
    scheduled_.push_back(std::move(*read));
  }
}

void LocalNotifications::save() const {
  const auto path = file();
  if (path.empty()) return;
  // Made an array explicitly, so an empty schedule is written as [] and not as null, which load()
  // would reject.
  nlohmann::json list = nlohmann::json::array();
  for (const auto& n : scheduled_) list.push_back(ToJson(n));
  // Written aside and moved over: a crash leaves the old schedule whole.
  const auto aside = path.string() + ".new";
  {
    // The enclosing block closes the stream before the rename moves the file.
    std::ofstream out(aside, std::ios::trunc);
    out << list.dump(2);
    if (!out) {
      Debug::LogWarning("notifications: the schedule could not be written");
      return;
    }
  }
  std::error_code ec;
  std::filesystem::rename(aside, path, ec);
  if (ec) Debug::LogWarning("notifications: the schedule could not be saved: " + ec.message());
}

void LocalNotifications::registerChannel(const NotificationChannel& channel) {
  const auto same = [&](const NotificationChannel& c) { return c.id == channel.id; };
  // Registering an id again replaces the old channel and puts the new one at the end of the list.
  channels_.erase(std::remove_if(channels_.begin(), channels_.end(), same), channels_.end());
  channels_.push_back(channel);
}

int LocalNotifications::schedule(LocalNotification notification) {
  const auto known = [&](const NotificationChannel& c) { return c.id == notification.channel; };
  if (std::none_of(channels_.begin(), channels_.end(), known)) {
    Debug::LogWarning("notifications: no channel '" + notification.channel + "'; nothing scheduled");
    return 0;
  }
  // Overwrites an id set by the caller. Counting from 1 leaves 0 free to mean failure.
  notification.id = nextId_++;
  scheduled_.push_back(std::move(notification));
  save();
  return scheduled_.back().id;
}

void LocalNotifications::onAfterUpdate(float /*dt*/) {
  if (scheduled_.empty()) return;
  Device& device = engine_.system<Device>();
  // The clock is read once, so the early exit and the loop below agree on what is due.
  const auto now = device.now();
  const auto due = [&](const LocalNotification& n) { return n.fireTime <= now; };
  // Without this exit the file would be rewritten on every update while something is waiting.
  if (std::none_of(scheduled_.begin(), scheduled_.end(), due)) return;
  std::vector<LocalNotification> waiting;
  for (auto& n : scheduled_) {
    if (!due(n)) {
      waiting.push_back(std::move(n));
      continue;
    }
    // Entries that came due while the game was not running are shown here too, on the first update
    // after loading.
    device.showToast(n.title + ": " + n.text);
    displayed_.push_back(std::move(n));
  }
  scheduled_ = std::move(waiting);
  save();
}

}  // namespace rp

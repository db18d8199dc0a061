#include "engine/device/LocalNotifications.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/device/Device.h"
#include "engine/log/Debug.h"

namespace rp {

namespace {

constexpr std::size_t kMaxFileBytes = 256 * 1024;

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

LocalNotification FromJson(const nlohmann::json& j) {
  LocalNotification n;
  n.id = j.value("id", 0);
  n.channel = j.value("channel", std::string());
  n.title = j.value("title", std::string());
  n.text = j.value("text", std::string());
  n.smallIcon = j.value("smallIcon", std::string());
  n.largeIcon = j.value("largeIcon", std::string());
  n.fireTime =
      std::chrono::system_clock::time_point(std::chrono::seconds(j.value("fireAt", std::int64_t{0})));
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
  if (std::filesystem::file_size(path, ec) > kMaxFileBytes) {
    Debug::LogWarning("notifications: " + path.string() + " is too large to be ours; starting with none");
    return;
  }
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  const auto list = nlohmann::json::parse(text.str(), nullptr, false);
  if (!list.is_array()) {
    Debug::LogWarning("notifications: " + path.string() + " cannot be read; starting with none");
    return;
  }
  for (const auto& entry : list) {
    if (!entry.is_object()) continue;
    try {
      scheduled_.push_back(FromJson(entry));
      nextId_ = std::max(nextId_, scheduled_.back().id + 1);
    } catch (const nlohmann::json::exception&) {
      Debug::LogWarning("notifications: an entry of the wrong shape was left out");
    }
  }
}

void LocalNotifications::save() const {
  const auto path = file();
  if (path.empty()) return;
  nlohmann::json list = nlohmann::json::array();
  for (const auto& n : scheduled_) list.push_back(ToJson(n));
  // Written aside and moved over: a crash leaves the old schedule whole.
  const auto aside = path.string() + ".new";
  {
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
  channels_.erase(std::remove_if(channels_.begin(), channels_.end(), same), channels_.end());
  channels_.push_back(channel);
}

int LocalNotifications::schedule(LocalNotification notification) {
  const auto known = [&](const NotificationChannel& c) { return c.id == notification.channel; };
  if (std::none_of(channels_.begin(), channels_.end(), known)) {
    Debug::LogWarning("notifications: no channel '" + notification.channel + "'; nothing scheduled");
    return 0;
  }
  notification.id = nextId_++;
  scheduled_.push_back(std::move(notification));
  save();
  return scheduled_.back().id;
}

void LocalNotifications::onAfterUpdate(float /*dt*/) {
  if (scheduled_.empty()) return;
  Device& device = engine_.system<Device>();
  const auto now = device.now();
  const auto due = [&](const LocalNotification& n) { return n.fireTime <= now; };
  if (std::none_of(scheduled_.begin(), scheduled_.end(), due)) return;
  std::vector<LocalNotification> waiting;
  for (auto& n : scheduled_) {
    if (!due(n)) {
      waiting.push_back(std::move(n));
      continue;
    }
    device.showToast(n.title + ": " + n.text);
    displayed_.push_back(std::move(n));
  }
  scheduled_ = std::move(waiting);
  save();
}

}  // namespace rp

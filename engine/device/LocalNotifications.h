#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace rp {

class Engine;

struct NotificationChannel {
  std::string id, name, description;
  bool lights = false, vibration = false, badge = false, bypassDoNotDisturb = false;
};

struct LocalNotification {
  int id = 0;
  std::string channel, title, text, smallIcon, largeIcon;
  std::chrono::system_clock::time_point fireTime;
};

// The phone's local notifications, on the desktop: scheduled ones are kept in notifications.json in the
// data folder (so they outlive the run, as a phone's do) and shown as a toast when due while the game runs.
class LocalNotifications : public EngineSystem {
 public:
  explicit LocalNotifications(Engine& engine);

  // "name/API-level", as a phone describes its system; tests pin another.
  const std::string& operatingSystem() const { return operatingSystem_; }
  void setOperatingSystem(std::string description) { operatingSystem_ = std::move(description); }

  void registerChannel(const NotificationChannel& channel);
  const std::vector<NotificationChannel>& channels() const { return channels_; }
  void cancelAllDisplayed() { displayed_.clear(); }
  // Returns the new notification's id; 0 when its channel is not registered.
  int schedule(LocalNotification notification);
  const std::vector<LocalNotification>& scheduled() const { return scheduled_; }
  const std::vector<LocalNotification>& displayed() const { return displayed_; }

  // The launch intent: whether the app was opened from a notification (--from-notification).
  bool openedFromNotification() const { return openedFromNotification_; }
  void setOpenedFromNotification(bool opened) { openedFromNotification_ = opened; }

  void onAfterUpdate(float dt) override;

 private:
  void load();
  void save() const;
  std::filesystem::path file() const;

  Engine& engine_;
  std::string operatingSystem_ = "Linux/API-33 desktop";
  std::vector<NotificationChannel> channels_;
  std::vector<LocalNotification> scheduled_;
  std::vector<LocalNotification> displayed_;
  bool openedFromNotification_ = false;
  int nextId_ = 1;
};

}  // namespace rp

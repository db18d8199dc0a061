#pragma once

#include <string>

#include "engine/Engine.h"

namespace rp {

// The game's local notifications: the return reminder and the offline-income notice, on one channel.
// Systems older than API level 23 get none.
class UnityNotification : public Behaviour {
 public:
  static constexpr int kMinApi = 23;
  static constexpr const char* kChannelId = "channel_id";
  static Ref<UnityNotification> Instance;

  std::string name;
  int getMinApi = 0;

  void Awake() override;
  void Start() override;

  void createNotification();
  void sendOfflineEarnNotification();

  // The API level of a "name/API-30"-style system description; 0 when it cannot be read.
  static int ApiLevel(const std::string& operatingSystem, std::string* afterSlash = nullptr);

 private:
  void schedule(const std::string& title, const std::string& text, const std::string& largeIcon,
                double hours);
};

}  // namespace rp

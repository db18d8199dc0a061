/*
 * Schedules two kinds of local notification on one channel, with texts and delays taken from
 * GetIds. Awake reads the system's API level, and the later entry points return at once when it is
 * below kMinApi; getMinApi begins at 0, so nothing is sent before Awake has run. Start registers
 * the channel that schedule() names in each notification. Both senders only choose the texts, icon
 * and hours, and schedule() turns these into a fire time.
 */
#include "services/settings/UnityNotification.h"

#include <chrono>
#include <random>

#include "engine/device/Device.h"
#include "engine/device/LocalNotifications.h"
#include "services/analytics/AppMetEvents.h"
#include "services/settings/GetIds.h"

namespace rp {

Ref<UnityNotification> UnityNotification::Instance;

namespace {

NotificationChannel GameChannel() {
  NotificationChannel channel;
  channel.id = UnityNotification::kChannelId;
  channel.name = "Notification Channel";
  channel.description = "Reminder notifications";
  channel.lights = true;
  channel.vibration = true;
  return channel;
}

}  // namespace

// Takes the part between the first slash and the next, and builds the level from its first two
// digits: "name/API-30/x" gives "API-30", then "30", then 30. Fewer than two digits give 0.
// afterSlash is filled even then, but stays untouched when there is no slash.
int UnityNotification::ApiLevel(const std::string& operatingSystem, std::string* afterSlash) {
  const auto slash = operatingSystem.find('/');
  if (slash == std::string::npos) return 0;
  // Without a second slash find returns npos; the length is then huge and substr stops at the end
  // of the string.
  const std::string rest =
      operatingSystem.substr(slash + 1, operatingSystem.find('/', slash + 1) - slash - 1);
  if (afterSlash != nullptr) *afterSlash = rest;
  std::string digits;
  for (char c : rest)
    if (c >= '0' && c <= '9') digits += c;
  if (digits.size() < 2) return 0;
  return (digits[0] - '0') * 10 + (digits[1] - '0');
}

void UnityNotification::Awake() {
  if (!Instance) Instance = this;
  getMinApi = ApiLevel(Engine::Current().system<LocalNotifications>().operatingSystem(), &name);
}

void UnityNotification::Start() {
  if (getMinApi < kMinApi) return;
  LocalNotifications& notifications = Engine::Current().system<LocalNotifications>();
  notifications.cancelAllDisplayed();
  notifications.registerChannel(GameChannel());
  if (notifications.openedFromNotification() && AppMetEvents::Instance)
    AppMetEvents::Instance->NotificationOpenDetect();
}

void UnityNotification::createNotification() {
  if (getMinApi < kMinApi) return;
  const GetIds& ids = GetIds::Current();
  if (ids.Title.empty()) return;
  // The millisecond of the clock picks the text, on a generator of its own: the game's seeded one is
  // left alone.
  const auto since = Engine::Current().system<Device>().now().time_since_epoch();
  std::mt19937 pick(static_cast<std::uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(since).count() % 1000));
  const int last = static_cast<int>(ids.Title.size()) - 1;
  // The distribution includes both ends, so three titles give 0, 1 or 2. A single title needs no
  // draw.
  const auto i = static_cast<std::size_t>(last > 0 ? std::uniform_int_distribution<int>(0, last)(pick) : 0);
  // The two lists may differ in length: with three titles and two descriptions, index 2 goes out
  // with an empty text.
  const std::string text = i < ids.DescriptionText.size() ? ids.DescriptionText[i] : std::string();
  schedule(ids.Title[i], text, "logo", ids.SendAfterHours);
}

void UnityNotification::sendOfflineEarnNotification() {
  if (getMinApi < kMinApi) return;
  const GetIds& ids = GetIds::Current();
  schedule(ids.offlineEarnTitle, ids.offlineEarnDescriptionText, "logo2", ids.OfflineEarn_ResetTime);
}

void UnityNotification::schedule(const std::string& title, const std::string& text,
                                 const std::string& largeIcon, double hours) {
  LocalNotification notification;
  notification.channel = kChannelId;
  notification.title = title;
  notification.text = text;
  notification.smallIcon = "icon";
  notification.largeIcon = largeIcon;
  // Hours may be fractional, so they are cast to the clock's own ticks: 1.5 becomes 5400 seconds.
  const auto delay = std::chrono::duration_cast<std::chrono::system_clock::duration>(
      std::chrono::duration<double, std::ratio<3600>>(hours));
  notification.fireTime = Engine::Current().system<Device>().now() + delay;
  Engine::Current().system<LocalNotifications>().schedule(notification);
}

}  // namespace rp

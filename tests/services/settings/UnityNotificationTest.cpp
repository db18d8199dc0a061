/*
 * Checks local notifications under a pinned clock: the Android level needed, the channel, the
 * moment a reminder falls due and the schedule file that outlives a run. The fixture fixes the
 * time and the texts, and create() sets the operating system and the way the app was opened before
 * it adds the component. Tests then move the clock and run a frame to let due notifications
 * appear.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>

#include "engine/Engine.h"
#include "engine/device/Device.h"
#include "engine/device/LocalNotifications.h"
#include "services/analytics/AppMetEvents.h"
#include "services/settings/GetIds.h"
#include "services/settings/UnityNotification.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

using namespace std::chrono_literals;

class UnityNotificationTest : public ::testing::Test {
 protected:
  UnityNotificationTest() {
    device().pinNow(kNow);
    GameObject::Create("events")->AddComponent<AppMetEvents>();
    ids = GameObject::Create("ids")->AddComponent<GetIds>();
    // With one title and one description, the text shown is known whichever entry gets picked.
    ids->Title = {"Come back"};
    ids->DescriptionText = {"The wall needs you"};
  }
  Device& device() { return world.engine().system<Device>(); }
  LocalNotifications& notifications() { return world.engine().system<LocalNotifications>(); }
  UnityNotification* create(const std::string& system, bool fromNotification = false) {
    // Both are set before the component exists, because it reads them when it starts; the frame
    // below lets that start run.
    notifications().setOperatingSystem(system);
    notifications().setOpenedFromNotification(fromNotification);
    auto* n = GameObject::Create("notifications")->AddComponent<UnityNotification>();
    world.frames(1);
    return n;
  }
  int reported(const std::string& event) const {
    std::ifstream in(world.dataDir() / "analytics.jsonl");
    int count = 0;
    // Adds at most one per line. The name is searched with its quotes, so a longer name that
    // contains it does not match.
    for (std::string line; std::getline(in, line);)
      count += line.find('"' + event + '"') != std::string::npos;
    return count;
  }

  static constexpr auto kNow = std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000));
  test::TestWorld world;
  GetIds* ids = nullptr;
};

TEST(UnityNotificationApiTest, TheApiLevelIsTheFirstTwoDigitsAfterTheSlash) {
  struct Case {
    const char* system;
    int level;
  };
  // Digits before the slash, like the 5.1 of the second row, do not count. A single digit, as in
  // API-9, is not enough and gives 0.
  const Case cases[] = {{"Android OS 11 / API-30 (RP1A)", 30},
                        {"Android OS 5.1/API-22", 22},
                        {"Linux/API-33 desktop", 33},
                        {"no slash here", 0},
                        {"Android/API-9", 0},
                        {"Android/", 0}};
  for (const Case& c : cases) EXPECT_EQ(UnityNotification::ApiLevel(c.system), c.level) << c.system;
}

TEST_F(UnityNotificationTest, BelowApi23NothingIsRegisteredScheduledOrReported) {
  // Opened from a notification on purpose: at level 22, just below the limit, even that report has
  // to be left out.
  UnityNotification* n = create("Android OS 5.1/API-22", true);
  n->createNotification();
  n->sendOfflineEarnNotification();
  EXPECT_TRUE(notifications().channels().empty());
  EXPECT_TRUE(notifications().scheduled().empty());
  EXPECT_EQ(reported("OpenBy_Notification"), 0);
}

TEST_F(UnityNotificationTest, TheChannelIsRegisteredAndAnOpenFromANotificationReported) {
  create("Android/API-30", true);
  ASSERT_EQ(notifications().channels().size(), 1u);
  EXPECT_EQ(notifications().channels()[0].id, "channel_id");
  EXPECT_EQ(notifications().channels()[0].name, "Notification Channel");
  EXPECT_EQ(reported("OpenBy_Notification"), 1);
}

TEST_F(UnityNotificationTest, AHalfHourReminderFiresThirtyMinutesOnAndShowsWhenDue) {
  // Half an hour has to become 30 minutes; cut to whole hours it would be 0 and fire at once.
  ids->SendAfterHours = 0.5f;
  create("Android/API-30")->createNotification();
  ASSERT_EQ(notifications().scheduled().size(), 1u);
  const LocalNotification& n = notifications().scheduled()[0];
  EXPECT_EQ(n.fireTime, kNow + 30min);
  EXPECT_EQ(n.title, "Come back");
  EXPECT_EQ(n.largeIcon, "logo");
  // One minute early nothing may show, while at exactly 30 minutes the reminder already counts as
  // due.
  device().pinNow(kNow + 29min);
  world.frames(1);
  EXPECT_TRUE(notifications().displayed().empty());
  device().pinNow(kNow + 30min);
  world.frames(1);
  ASSERT_EQ(notifications().displayed().size(), 1u);
  EXPECT_EQ(device().toasts().back(), "Come back: The wall needs you");
}

TEST_F(UnityNotificationTest, TheOfflineNoticeFiresAfterTheResetTimeAndOutlivesTheRun) {
  ids->OfflineEarn_ResetTime = 8;
  ids->offlineEarnTitle = "Gold";
  create("Android/API-30")->sendOfflineEarnNotification();
  // A fresh engine on the same data folder finds it in the schedule file.
  LocalNotifications again(world.engine());
  ASSERT_EQ(again.scheduled().size(), 1u);
  EXPECT_EQ(again.scheduled()[0].fireTime, kNow + 8h);
  EXPECT_EQ(again.scheduled()[0].largeIcon, "logo2");
}

TEST_F(UnityNotificationTest, ADamagedScheduleFileStartsEmpty) {
  // Covers text that is not JSON, an object where a list is expected, and a list of unusable
  // entries. Each has to give an empty schedule without an exception.
  for (const char* text : {"not json", "{\"a\": 1}", "[1, {\"id\": \"x\"}]"}) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // next line reads it.
    std::ofstream(world.dataDir() / "notifications.json") << text;
    LocalNotifications read(world.engine());
    EXPECT_TRUE(read.scheduled().empty()) << text;
  }
}

}  // namespace
}  // namespace rp

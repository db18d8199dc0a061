/*
 * Loads notifications.json with one valid entry and one damaged one, and checks that the damage
 * costs just that entry. Each parameter is one kind of damage. After loading, the test schedules a
 * new notification to see which id follows, because an id taken over from a damaged entry would
 * show there.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/Engine.h"
#include "engine/device/LocalNotifications.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

constexpr const char* kGood = R"({"id": 7, "channel": "c", "title": "t", "text": "x", "fireAt": 1900000000})";

struct DamagedEntry {
  const char* what;
  const char* entry;
};

// A schedule of one good entry and one damaged one, as an edited or broken notifications.json holds.
class LocalNotificationsTest : public ::testing::TestWithParam<DamagedEntry> {
 protected:
  // The file has to be written first, since the constructor is what reads it. The temporary stream
  // is closed by the end of its statement.
  LocalNotifications& loaded(const std::string& entries) {
    std::ofstream(world.dataDir() / "notifications.json") << "[" << entries << "]";
    notifications = std::make_unique<LocalNotifications>(world.engine());
    return *notifications;
  }

  test::TestWorld world;
  std::unique_ptr<LocalNotifications> notifications;
};

TEST_P(LocalNotificationsTest, ADamagedEntryIsLeftOutAndTheRestKept) {
  test::LogCapture log;
  LocalNotifications& n = loaded(std::string(kGood) + ", " + GetParam().entry);
  ASSERT_EQ(n.scheduled().size(), 1u);
  EXPECT_EQ(n.scheduled()[0].id, 7);
  EXPECT_TRUE(log.contains("an entry of the wrong shape was left out"));
  // The next id follows the kept one, whatever the damaged entry claimed.
  NotificationChannel channel;
  channel.id = "c";
  n.registerChannel(channel);
  LocalNotification next;
  next.channel = "c";
  // The kept entry has id 7, so the next is 8. Had 2147483647 been taken over, counting on from it
  // would overflow an int.
  EXPECT_EQ(n.schedule(next), 8);
}

// The numbers sit at the edges of the integer types: 4294967303 is 2^32 + 7 and would turn into 7
// if cut to 32 bits, 18446744073709551615 is 2^64 - 1 and does not fit a signed 64-bit time, and
// 1e300 fits no integer type here.
INSTANTIATE_TEST_SUITE_P(
    Entries, LocalNotificationsTest,
    ::testing::Values(DamagedEntry{"IdAtTheIntLimit", R"({"id": 2147483647, "channel": "c"})"},
                      DamagedEntry{"IdPastTheInt", R"({"id": 4294967303})"},
                      DamagedEntry{"IdAFraction", R"({"id": 1e300})"},
                      DamagedEntry{"IdAText", R"({"id": "one"})"},
                      DamagedEntry{"TimePastTheClock", R"({"id": 1, "fireAt": 9223372036854775807})"},
                      DamagedEntry{"TimeBeforeTheClock", R"({"id": 1, "fireAt": -9223372036854775808})"},
                      DamagedEntry{"TimeUnsigned", R"({"id": 1, "fireAt": 18446744073709551615})"},
                      DamagedEntry{"TimeAFraction", R"({"id": 1, "fireAt": 1e300})"},
                      DamagedEntry{"TitleANumber", R"({"id": 1, "title": 5})"}),
    [](const auto& p) { return std::string(p.param.what); });

}  // namespace
}  // namespace rp

#include <gtest/gtest.h>

#include <chrono>

#include "engine/Engine.h"
#include "engine/device/Device.h"
#include "game/state/SaveKeys.h"
#include "game/state/TimeLastSession.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

using std::chrono::hours;
using std::chrono::minutes;

Device::TimePoint At(int hour, int minute) {
  std::tm tm{};
  tm.tm_year = 2026 - 1900;
  tm.tm_mon = 11;
  tm.tm_mday = 23;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

class TimeLastSessionTest : public ::testing::Test {
 protected:
  void SetUp() override { TimeLastSession::ts = TimeLastSession::Span(0); }
  Device& device() { return world.engine().system<Device>(); }
  TimeLastSession* create() { return GameObject::Create("clock")->AddComponent<TimeLastSession>(); }
  test::TestWorld world;
};

TEST_F(TimeLastSessionTest, PauseAtTenResumeAtHalfPastTwelve) {
  device().pinNow(At(10, 0));
  create();
  EXPECT_EQ(TimeLastSession::ts.count(), 0);  // first run: no save point yet
  world.engine().sendApplicationPause(true);
  device().pinNow(At(12, 30));
  create();
  EXPECT_EQ(TimeLastSession::ts, std::chrono::duration_cast<TimeLastSession::Span>(hours(2) + minutes(30)));
  // The resume's focus stores 12:30, so the next scene sees seconds, not hours.
  world.engine().sendApplicationFocus(true);
  create();
  EXPECT_EQ(TimeLastSession::ts.count(), 0);
}

TEST_F(TimeLastSessionTest, DeletedSavesLeaveNoTimeAwayFromAnEarlierScene) {
  device().pinNow(At(10, 0));
  create()->SaveTime();
  device().pinNow(At(13, 0));
  create();
  ASSERT_EQ(TimeLastSession::ts, std::chrono::duration_cast<TimeLastSession::Span>(hours(3)));
  PlayerPrefs::DeleteAll();
  create();
  EXPECT_EQ(TimeLastSession::ts.count(), 0);
}

TEST_F(TimeLastSessionTest, UnreadableOrFutureTimesCountNothing) {
  test::LogCapture log;
  const char* unreadable[] = {"", "yesterday", "99/99/9999 99:99:99", "12/23/26 10:00:00 trailing"};
  for (const char* text : unreadable) {
    TimeLastSession::ts = hours(5);
    PlayerPrefs::SetString(keys::kLastSession, text);
    create();
    EXPECT_EQ(TimeLastSession::ts.count(), 0) << text;
  }
  EXPECT_TRUE(log.contains("cannot be read"));

  device().pinNow(At(12, 0));
  create()->SaveTime();
  device().pinNow(At(9, 0));  // the clock was set back
  create();
  EXPECT_EQ(TimeLastSession::ts.count(), 0);
  EXPECT_TRUE(log.contains("future"));
}

TEST_F(TimeLastSessionTest, QuitIsASavePoint) {
  device().pinNow(At(8, 15));
  create();
  world.engine().quit();
  EXPECT_EQ(PlayerPrefs::GetString(keys::kLastSession), device().formatLocalDateTime(At(8, 15)));
}

}  // namespace
}  // namespace rp

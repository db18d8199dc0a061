#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "engine/Engine.h"
#include "engine/device/Device.h"
#include "game/state/TimeLastSession.h"
#include "services/save/SaveKeys.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

extern "C" char** environ;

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
  device().pinNow(At(12, 0));
  // The last two read as dates but are not texts the game writes: the 30th of February is the 2nd of
  // March once read, and the game writes its days with two digits.
  const char* unreadable[] = {"",
                              "yesterday",
                              "99/99/9999 99:99:99",
                              "12/23/26 10:00:00 trailing",
                              "02/30/26 10:00:00",
                              "12/3/26 10:00:00"};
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

// glibc locales built from the machine's locale sources into a private folder and chosen through
// LOCPATH and LC_ALL, as a player's phone would have them. A fresh machine has only C and POSIX.
class PrivateLocales {
 public:
  PrivateLocales() {
    for (const char* name : {"LOCPATH", "LC_ALL"}) {
      const char* value = std::getenv(name);
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  ~PrivateLocales() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }

  static bool LocaledefInstalled() {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    for (std::string dir; std::getline(dirs, dir, ':');) {
      if (!dir.empty() && access((std::filesystem::path(dir) / "localedef").c_str(), X_OK) == 0) return true;
    }
    return false;
  }

  // Builds `locale` ("cs_CZ") in UTF-8; false when the machine has no sources for it.
  bool build(const std::string& locale) {
    const std::string out = (dir_.path() / (locale + ".UTF-8")).string();
    const char* argv[] = {"localedef", "-i", locale.c_str(), "-f", "UTF-8", out.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "localedef", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0)
      return false;
    int status = 0;
    waitpid(pid, &status, 0);
    // localedef exits 1 for warnings about the sources; the built locale is what counts.
    return std::filesystem::exists(std::filesystem::path(out) / "LC_TIME");
  }

  // Later engines read their date and time texts in `locale`.
  void use(const std::string& locale) {
    setenv("LOCPATH", dir_.path().c_str(), 1);
    setenv("LC_ALL", (locale + ".UTF-8").c_str(), 1);
  }

 private:
  test::TempDir dir_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class TimeLastSessionLocaleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!PrivateLocales::LocaledefInstalled())
      GTEST_SKIP() << "localedef is not installed: the session time is not tried in other locales";
    TimeLastSession::ts = TimeLastSession::Span(0);
  }
  // Builds and chooses `locale`; the test fails when it cannot be built (tools/setup installs the
  // sources with the locales package).
  void use(const std::string& locale) {
    ASSERT_TRUE(locales.build(locale)) << "no locale sources for " << locale << "; run tools/setup";
    locales.use(locale);
  }
  PrivateLocales locales;
};

TEST_F(TimeLastSessionLocaleTest, EveryLocaleReadsItsOwnTextBack) {
  struct Case {
    const char* locale;
    const char* mark;  // shows that the text is the locale's own, not the C locale's
  };
  const Case cases[] = {
      {"cs_CZ", "23.12.2026"}, {"th_TH", "2569"},  // Buddhist era
      {"ar_EG", "ديس"},        {"hi_IN", "23/12/26"},   {"nb_NO", "des."},
      {"de_DE", "23.12.2026"}, {"en_US", "12/23/2026"}, {"ja_JP", "年"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    use(c.locale);
    test::TestWorld world;
    Device& device = world.engine().system<Device>();
    device.pinNow(At(10, 0));
    GameObject::Create("clock")->AddComponent<TimeLastSession>()->SaveTime();
    EXPECT_NE(PlayerPrefs::GetString(keys::kLastSession).find(c.mark), std::string::npos)
        << PlayerPrefs::GetString(keys::kLastSession);
    device.pinNow(At(12, 30));
    GameObject::Create("clock")->AddComponent<TimeLastSession>();
    EXPECT_EQ(TimeLastSession::ts, std::chrono::duration_cast<TimeLastSession::Span>(hours(2) + minutes(30)));
  }
}

TEST_F(TimeLastSessionLocaleTest, ATextOfAnotherLocaleCountsNoTimeAwayWithOneWarning) {
  test::LogCapture log;
  use("de_DE");
  test::TestWorld world;
  world.engine().system<Device>().pinNow(At(12, 30));
  PlayerPrefs::SetString(keys::kLastSession, "12/23/2026 10:00:00 AM");  // as en_US writes it
  TimeLastSession::ts = hours(5);
  GameObject::Create("clock")->AddComponent<TimeLastSession>();
  EXPECT_EQ(TimeLastSession::ts.count(), 0);
  EXPECT_EQ(log.count("cannot be read"), 1);
}

}  // namespace
}  // namespace rp

/*
 * Checks countdowns that run on the wall clock, are saved in the settings store and carry on after
 * the engine is reopened. The fixture pins the clock, so wall time moves only through setNow and
 * open, while frame steps the engine so that completions can be delivered. Expiry and remaining
 * time can be read right after the clock is set, without a frame. Callbacks do not carry over to a
 * new engine, so tests register them again after open.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <memory>

#include "engine/Engine.h"
#include "engine/device/CountdownTimers.h"
#include "engine/device/Device.h"
#include "engine/store/SettingsStore.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

using std::chrono::seconds;

const Device::TimePoint kStart = std::chrono::system_clock::from_time_t(1'800'000'000);

// An engine on a saved data folder whose wall clock the test sets; reopened to play a restart.
class CountdownTimersTest : public ::testing::Test {
 protected:
  CountdownTimersTest() { open(kStart); }

  void open(Device::TimePoint now) {
    // The old engine goes first, so that two engines never use the data folder at the same time.
    // References into the old one are dead from here on, which is why timers() looks its system up
    // on each call.
    engine_.reset();
    engine_ = std::make_unique<Engine>(EngineOptions{.dataDir = dir_.path()});
    setNow(now);
  }
  void setNow(Device::TimePoint now) { engine_->system<Device>().pinNow(now); }
  CountdownTimers& timers() { return engine_->system<CountdownTimers>(); }
  void frame() { engine_->step(1.0f / 60.0f); }

  // Declared before engine_, so the folder outlives the engine that uses it.
  test::TempDir dir_;
  std::unique_ptr<Engine> engine_;
};

TEST_F(CountdownTimersTest, CountsDownOnTheWallClockAndCompletesOnce) {
  int completions = 0;
  timers().onCompleted("vungle", [&] { ++completions; });
  timers().start("vungle", 2 * 3600);
  EXPECT_FALSE(timers().expired("vungle"));
  EXPECT_EQ(timers().remainingText("vungle"), "02:00:00");

  setNow(kStart + seconds(3600 + 60 + 1));
  frame();
  // 3661 of 7200 seconds have passed, and the 3539 left are 58 minutes and 59 seconds.
  EXPECT_EQ(timers().remainingText("vungle"), "00:58:59");
  EXPECT_EQ(completions, 0);

  setNow(kStart + seconds(2 * 3600));
  EXPECT_TRUE(timers().expired("vungle"));
  frame();
  frame();
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(timers().remainingText("vungle"), "00:00:00");
  EXPECT_FALSE(engine_->store().hasKey("CountdownTimer.vungle"));
}

TEST_F(CountdownTimersTest, AStartedTimerSurvivesARestart) {
  timers().start("ironsource", 3600);
  ASSERT_TRUE(engine_->store().hasKey("CountdownTimer.ironsource"));

  open(kStart + seconds(1800));
  EXPECT_FALSE(timers().expired("ironsource"));
  EXPECT_EQ(timers().remainingSeconds("ironsource"), 1800.0);
  // A name without a timer counts as run out.
  EXPECT_TRUE(timers().expired("never-started"));
}

TEST_F(CountdownTimersTest, ATimerThatRanOutWhileClosedCompletesOnTheFirstFrame) {
  timers().start("ironsource", 60);
  open(kStart + seconds(3600));
  int completions = 0;
  timers().onCompleted("ironsource", [&] { ++completions; });
  frame();
  EXPECT_EQ(completions, 1);

  // Completed for good: the next run finds nothing to complete.
  open(kStart + seconds(7200));
  // The new engine knows no callbacks; without this line the count could not rise even if the
  // timer completed again.
  timers().onCompleted("ironsource", [&] { ++completions; });
  frame();
  EXPECT_EQ(completions, 1);
}

TEST_F(CountdownTimersTest, AClockSetBackDoesNotStretchACountdown) {
  timers().start("vungle", 600);
  setNow(kStart - std::chrono::hours(24 * 365));
  // Measured to its end time, the countdown would now last a year longer. The remaining time is
  // held to the length it was started with.
  EXPECT_EQ(timers().remainingSeconds("vungle"), 600.0);
}

TEST_F(CountdownTimersTest, LengthsThatAreNoPositiveNumberRunOutAtOnce) {
  // NaN compares false with every number, so a check such as length <= 0 alone would let it
  // through.
  for (double length : {0.0, -5.0, std::nan("")}) {
    SCOPED_TRACE(length);
    test::LogCapture log;
    int completions = 0;
    timers().onCompleted("t", [&] { ++completions; });
    timers().start("t", length);
    EXPECT_TRUE(timers().expired("t"));
    frame();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(log.count("countdown t: length"), 1);
  }
  // Far more seconds than a system clock time point can hold, so the length has to be limited
  // before it is converted. The result must still exceed 3.0e9 s, about 95 years.
  timers().start("huge", std::numeric_limits<double>::max());
  EXPECT_GT(timers().remainingSeconds("huge"), 3.0e9);
}

TEST_F(CountdownTimersTest, DamagedSavedValuesCountAsRunOut) {
  // Among these are plain words, trailing letters, a negative second number, a first number beyond
  // 64 bits and the limits of a signed 64-bit integer, where a sum or difference would overflow.
  for (const char* saved : {"", "soon", "12 x", "100 -5", "99999999999999999999999 1",
                            "-9223372036854775808 5", "1800000000000 9223372036854775807"}) {
    SCOPED_TRACE(saved);
    engine_->store().setString("CountdownTimer.bad", saved);
    // Capturing starts before the reopening, because the message comes when the new engine reads
    // the saved value.
    test::LogCapture log;
    open(kStart);
    EXPECT_TRUE(timers().expired("bad"));
    EXPECT_EQ(log.count("countdown CountdownTimer.bad: saved value cannot be read"), 1);
    EXPECT_FALSE(engine_->store().hasKey("CountdownTimer.bad"));
  }
}

TEST_F(CountdownTimersTest, RemainingTimeReadsAsHoursMinutesAndSeconds) {
  struct Case {
    double seconds;
    const char* text;
  };
  // Part seconds round up, so 59.9 carries over into a full minute and 0.2 still shows a second
  // left. Hours neither wrap at 24 nor stop at two digits.
  const Case cases[] = {
      {0.2, "00:00:01"}, {59.9, "00:01:00"}, {3661, "01:01:01"}, {100 * 3600 + 5, "100:00:05"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    timers().start("t", c.seconds);
    EXPECT_EQ(timers().remainingText("t"), c.text);
  }
}

TEST_F(CountdownTimersTest, ACancelledTimerIsForgottenAndNeverCompletes) {
  int completions = 0;
  timers().onCompleted("t", [&] { ++completions; });
  timers().start("t", 10);
  timers().cancel("t");
  // 20 s is well past the 10 s length, so a timer that was still alive would complete on this
  // frame.
  setNow(kStart + seconds(20));
  frame();
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(engine_->store().hasKey("CountdownTimer.t"));
}

}  // namespace
}  // namespace rp

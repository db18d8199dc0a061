/*
 * Keeps countdowns as pairs of wall-clock end and length, in memory and in the settings store. The
 * constructor reads the saved ones back; after that, start and cancel change both places together,
 * so the two stay in step. The remaining time is not counted down anywhere: it is worked out from
 * the end and the current time on each query. After an update, run-out timers that have a handler
 * are cancelled and their handlers called.
 */
#include "engine/device/CountdownTimers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/device/Device.h"
#include "engine/log/Debug.h"
#include "engine/store/SettingsStore.h"

namespace rp {

namespace {

// Keeps arithmetic on saved and remote lengths far from overflow.
constexpr double kLongestSeconds = 100.0 * 365 * 24 * 3600;
// 3,153,600,000 s become 3,153,600,000,000 ms. The bound serves both new lengths in start and
// saved ones in load, so a length that start writes is one that load accepts.
constexpr std::int64_t kLongestMs = static_cast<std::int64_t>(kLongestSeconds * 1000.0);
// Saved ends beyond the year 5000 are not ours.
constexpr std::int64_t kLatestEndMs = 100'000'000'000'000;

std::string KeyOf(const std::string& id) {
  return CountdownTimers::kKeyPrefix + id;
}

}  // namespace

CountdownTimers::CountdownTimers(Engine& engine) : device_(engine.system<Device>()), store_(engine.store()) {
  load();
}

// Damaged keys are gathered first and deleted after the loop, so that the store is not changed
// while its entries are walked.
void CountdownTimers::load() {
  const std::string prefix = kKeyPrefix;
  std::vector<std::string> damaged;
  for (const auto& [key, value] : store_.entries()) {
    if (key.compare(0, prefix.size(), prefix) != 0) continue;
    const auto* text = std::get_if<std::string>(&value);
    // A value that is not a string is read as empty text, so it fails the parse below and counts
    // as damaged.
    std::istringstream in(text ? *text : std::string());
    Countdown countdown;
    // Exactly two numbers must be there, with nothing but white space after them: "5000 3000"
    // passes, "5000" and "5000 3000 x" do not.
    const bool read = static_cast<bool>(in >> countdown.endMs >> countdown.lengthMs) && (in >> std::ws).eof();
    if (read && countdown.endMs >= 0 && countdown.endMs <= kLatestEndMs && countdown.lengthMs >= 0 &&
        countdown.lengthMs <= kLongestMs) {
      timers_[key.substr(prefix.size())] = countdown;
    } else {
      damaged.push_back(key);
    }
  }
  for (const auto& key : damaged) {
    Debug::LogWarning("countdown " + key + ": saved value cannot be read; the timer counts as run out");
    store_.deleteKey(key);
  }
}

std::int64_t CountdownTimers::nowMs() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(device_.now().time_since_epoch()).count();
}

void CountdownTimers::start(const std::string& id, double seconds) {
  // Written as a negation so that NaN, for which every comparison is false, lands here along with
  // zero and negative lengths.
  if (!(seconds > 0.0)) {
    Debug::LogWarning("countdown " + id + ": length " + std::to_string(seconds) + " s runs out at once");
    seconds = 0.0;
  }
  Countdown countdown;
  // The cap is applied before the conversion, because a double too large for the integer type has
  // no defined result. 1.5 s give 1500 ms; fractions of a millisecond are dropped.
  countdown.lengthMs =
      std::min(static_cast<std::int64_t>(std::min(seconds, kLongestSeconds) * 1000.0), kLongestMs);
  countdown.endMs = nowMs() + countdown.lengthMs;
  timers_[id] = countdown;
  save(id, countdown);
}

void CountdownTimers::save(const std::string& id, const Countdown& countdown) {
  store_.setString(KeyOf(id), std::to_string(countdown.endMs) + " " + std::to_string(countdown.lengthMs));
}

// The handler stays installed, so a timer started later under the same id still calls it.
void CountdownTimers::cancel(const std::string& id) {
  timers_.erase(id);
  store_.deleteKey(KeyOf(id));
}

// An unknown id gives 0, the same as a run-out timer. With a length of 60,000 ms and the clock set
// back an hour, the difference is up to 3,660,000 ms and the result is 60,000.
std::int64_t CountdownTimers::remainingMs(const std::string& id) const {
  const auto found = timers_.find(id);
  if (found == timers_.end()) return 0;
  // A clock set back must not stretch a countdown beyond its own length.
  return std::clamp<std::int64_t>(found->second.endMs - nowMs(), 0, found->second.lengthMs);
}

bool CountdownTimers::expired(const std::string& id) const {
  return remainingMs(id) <= 0;
}

double CountdownTimers::remainingSeconds(const std::string& id) const {
  return static_cast<double>(remainingMs(id)) / 1000.0;
}

std::string CountdownTimers::remainingText(const std::string& id) const {
  // Adding 999 before the division rounds up: 1 ms shows as "00:00:01", and 61,001 ms become 62 s,
  // "00:01:02".
  const std::int64_t seconds = (remainingMs(id) + 999) / 1000;
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return text;
}

void CountdownTimers::onCompleted(const std::string& id, std::function<void()> handler) {
  handlers_[id] = std::move(handler);
}

void CountdownTimers::onAfterUpdate(float /*dt*/) {
  std::vector<std::string> due;
  // The ids are collected before anything is called, since cancel and the handlers may change
  // timers_ and handlers_, which this loop is reading.
  for (const auto& [id, countdown] : timers_) {
    const auto handler = handlers_.find(id);
    if (remainingMs(id) <= 0 && handler != handlers_.end() && handler->second) due.push_back(id);
  }
  // A run-out timer without a handler waits, saved, for the handler its owner installs after a restart.
  for (const auto& id : due) {
    // Cancelling comes before the call: done afterwards, it would wipe out a timer that the
    // handler has just started again under this id.
    cancel(id);
    const auto handler = handlers_[id];  // a copy: the handler may replace itself or restart its timer
    handler();
  }
}

}  // namespace rp

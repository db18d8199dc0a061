/*
 * Stores a countdown as its end time, so nothing has to tick: Start writes the end under the id's
 * key, and Remaining subtracts the device's current time from it on each call.
 */
#include "services/ads/CountdownTimers.h"

#include <chrono>
#include <cmath>
#include <cstdlib>

#include "engine/Engine.h"
#include "engine/device/Device.h"
#include "engine/log/Debug.h"
#include "engine/store/PlayerPrefs.h"

namespace rp {

namespace {

// A countdown never runs longer than this; a saved end further off is a damaged value.
constexpr double kLongest = 400.0 * 24.0 * 3600.0;

double Now() {
  const auto now = Engine::Current().system<Device>().now();
  return std::chrono::duration<double>(now.time_since_epoch()).count();
}

}  // namespace

std::string StoredCountdownTimers::Key(int id) {
  return "countdownEnd" + std::to_string(id);
}

void StoredCountdownTimers::Start(int id, double seconds) {
  // The negated test also turns NaN into 0, which a plain seconds <= 0 would let through.
  if (!(seconds > 0.0)) seconds = 0.0;
  // Rounding up keeps a countdown from ending early: 60 seconds started at 1000.25 end at 1061,
  // not 1060.
  PlayerPrefs::SetString(Key(id), std::to_string(static_cast<long long>(std::ceil(Now() + seconds))));
}

double StoredCountdownTimers::Remaining(int id) {
  const std::string text = PlayerPrefs::GetString(Key(id));
  if (text.empty()) return 0.0;
  char* end = nullptr;
  const double ends = std::strtod(text.c_str(), &end);
  const double left = ends - Now();
  // The 400-day bound applies to what Start saved too, so a longer countdown would be dropped here
  // on its first read.
  if (end == text.c_str() || *end != '\0' || !std::isfinite(ends) || left > kLongest) {
    Debug::LogWarning("countdown " + std::to_string(id) + ": the saved end \"" + text +
                      "\" is not a time; the countdown is over");
    PlayerPrefs::DeleteKey(Key(id));
    return 0.0;
  }
  return left > 0.0 ? left : 0.0;
}

}  // namespace rp

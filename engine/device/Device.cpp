/*
 * Provides the desktop's device services through the C library, POSIX calls and SDL. Time text is
 * made by breaking a time point into local fields and formatting them with one of two locales held
 * for the device's lifetime: the user's for general text, C for fixed formats. Clock and network
 * queries give a pinned value precedence over the real one. Toasts, opened addresses, pulses and
 * successful shares are also recorded, so that callers can read back what was asked for.
 */
#include "engine/device/Device.h"

#include <ctime>

#include <SDL.h>
#include <ifaddrs.h>
#include <locale.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/wait.h>

#include "engine/core/Engine.h"
#include "engine/log/Debug.h"

// The process's environment, handed on to the browser launcher so that it sees the same session
// settings as the game.
extern char** environ;

namespace rp {

namespace {

// localtime_r fills a struct of the caller's own, where localtime would share one static result
// among all its callers.
std::tm LocalTm(Device::TimePoint time) {
  const std::time_t t = std::chrono::system_clock::to_time_t(time);
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}

// strftime_l returns 0 when the text does not fit the buffer, whose contents are then unspecified;
// building the string from the length gives an empty text in that case.
std::string Format(const std::tm& tm, const char* format, locale_t locale) {
  char text[256];
  const std::size_t length = strftime_l(text, sizeof text, format, &tm, locale);
  return std::string(text, length);
}

// The user's locale from the environment, or the C locale when the environment names none that exists
// on this machine.
locale_t UserLocale() {
  // The empty name makes newlocale read the environment; it returns a null locale when that names
  // an unknown one.
  if (locale_t user = newlocale(LC_ALL_MASK, "", locale_t{})) return user;
  return newlocale(LC_ALL_MASK, "C", locale_t{});
}

// Used for both writing and parsing, which the comparison in parseLocalDateTime depends on.
constexpr const char* kLocalDateTime = "%x %X";

}  // namespace

Device::Device(Engine& engine)
    : engine_(engine), userLocale_(UserLocale()), cLocale_(newlocale(LC_ALL_MASK, "C", locale_t{})) {}

// Both locale objects are owned here, and the class cannot be copied, so each is freed once.
Device::~Device() {
  freelocale(userLocale_);
  freelocale(cLocale_);
}

// The build passes the project's version in, so that there is one version everywhere.
std::string Device::AppVersion() {
  return RP_VERSION;
}

Device::TimePoint Device::now() const {
  return pinnedNow_ ? *pinnedNow_ : std::chrono::system_clock::now();
}

std::string Device::formatLocalDateTime(TimePoint time) const {
  return Format(LocalTm(time), kLocalDateTime, userLocale_);
}

std::optional<Device::TimePoint> Device::parseLocalDateTime(const std::string& text) const {
  std::tm tm{};
  if (strptime_l(text.c_str(), kLocalDateTime, &tm, userLocale_) == nullptr) return std::nullopt;
  // strptime does not fill in daylight saving. -1 makes mktime work it out for the date; the 0
  // from the initialisation would claim standard time and shift summer times by an hour.
  tm.tm_isdst = -1;
  const std::time_t t = std::mktime(&tm);
  if (t == static_cast<std::time_t>(-1)) return std::nullopt;
  const TimePoint time = std::chrono::system_clock::from_time_t(t);
  // Some locales' texts read back as another time (a Buddhist-era year, a 30th of February) or with
  // text left over; only a text that this time writes again is ours.
  if (formatLocalDateTime(time) != text) return std::nullopt;
  return time;
}

std::string Device::localDate(TimePoint time) const {
  return Format(LocalTm(time), "%d/%m/%Y", cLocale_);
}

std::string Device::localTime12(TimePoint time) const {
  return Format(LocalTm(time), "%I:%M:%S", cLocale_);
}

bool Device::networkReachable() {
  if (pinnedNetwork_) return *pinnedNetwork_;
  // The steady clock measures the age of the last probe, so setting the wall clock neither
  // prolongs nor cuts short the cached answer.
  const auto nowSteady = std::chrono::steady_clock::now();
  if (lastProbe_ && nowSteady - lastProbeAt_ < std::chrono::seconds(1)) return *lastProbe_;
  bool up = false;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) == 0) {
    for (ifaddrs* a = list; a != nullptr; a = a->ifa_next) {
      // getifaddrs may list an interface without an address, and the family check below reads
      // through this pointer.
      if (a->ifa_addr == nullptr) continue;
      const bool running = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING);
      const bool family = a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6;
      if (running && family && !(a->ifa_flags & IFF_LOOPBACK)) up = true;
    }
    freeifaddrs(list);
  }
  lastProbe_ = up;
  lastProbeAt_ = nowSteady;
  return up;
}

void Device::hapticPulse() {
  // The counter is compared before it goes up, so only the first pulse is logged while all are
  // counted.
  if (hapticPulses_++ == 0) Debug::Log("haptic pulse (this device has no vibration motor)");
}

void Device::showToast(const std::string& message) {
  toasts_.push_back(message);
  Debug::Log("toast: " + message);
}

bool Device::openUrl(const std::string& url) {
  if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
    Debug::LogWarning("refusing to open '" + url + "': only http and https addresses are opened");
    return false;
  }
  // Recorded before the launch, so openedUrls also lists an address for which no browser could be
  // started.
  openedUrls_.push_back(url);
  if (engine_.options().headless) return true;
  // The address goes to the browser as one argument; no shell sees it.
  pid_t pid = 0;
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  // Zero means that the launcher process was started, not that a page was shown.
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
    Debug::LogWarning("no browser could be started for " + url);
    return false;
  }
  return true;
}

bool Device::share(const ShareContent& content) {
  // The folder sheet is made at the first share, and only if none was set. An empty data folder is
  // passed on as it is, because appending to it would give the relative path "share".
  if (!shareSheet_) {
    const auto& dataDir = engine_.options().dataDir;
    shareSheet_ = std::make_unique<FolderShareSheet>(dataDir.empty() ? dataDir : dataDir / "share");
  }
  const bool shared = shareSheet_->Share(content);
  if (shared) ++shares_;
  return shared;
}

void Device::keepScreenAwake(bool awake) {
  screenAwake_ = awake;
  // Without SDL's video subsystem only the flag is kept, and screenKeptAwake still reports the
  // request.
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
    if (awake) {
      SDL_DisableScreenSaver();
    } else {
      SDL_EnableScreenSaver();
    }
  }
}

void Device::quitApp() {
  engine_.quit();
}

}  // namespace rp

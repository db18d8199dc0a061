#include "engine/device/Device.h"

#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/wait.h>

#include "engine/core/Engine.h"
#include "engine/log/Debug.h"

extern char** environ;

namespace rp {

namespace {

// The user's locale from the environment, or the classic one when the environment names none that
// exists on this machine.
const std::locale& UserLocale() {
  static const std::locale locale = [] {
    try {
      return std::locale("");
    } catch (const std::exception&) {
      return std::locale::classic();
    }
  }();
  return locale;
}

std::tm LocalTm(Device::TimePoint time) {
  const std::time_t t = std::chrono::system_clock::to_time_t(time);
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}

std::string Format(Device::TimePoint time, const char* format, const std::locale& locale) {
  const std::tm tm = LocalTm(time);
  std::ostringstream out;
  out.imbue(locale);
  out << std::put_time(&tm, format);
  return out.str();
}

}  // namespace

Device::Device(Engine& engine) : engine_(engine) {}

Device::~Device() = default;

// The build passes the project's version in, so that there is one version everywhere.
std::string Device::AppVersion() {
  return RP_VERSION;
}

Device::TimePoint Device::now() const {
  return pinnedNow_ ? *pinnedNow_ : std::chrono::system_clock::now();
}

std::string Device::formatLocalDateTime(TimePoint time) const {
  return Format(time, "%x %X", UserLocale());
}

std::optional<Device::TimePoint> Device::parseLocalDateTime(const std::string& text) const {
  std::tm tm{};
  std::istringstream in(text);
  in.imbue(UserLocale());
  in >> std::get_time(&tm, "%x %X");
  if (in.fail()) return std::nullopt;
  in >> std::ws;
  if (!in.eof()) return std::nullopt;  // trailing text: not one of ours
  tm.tm_isdst = -1;
  const std::time_t t = std::mktime(&tm);
  if (t == static_cast<std::time_t>(-1)) return std::nullopt;
  return std::chrono::system_clock::from_time_t(t);
}

std::string Device::localDate(TimePoint time) const {
  return Format(time, "%d/%m/%Y", std::locale::classic());
}

std::string Device::localTime12(TimePoint time) const {
  return Format(time, "%I:%M:%S", std::locale::classic());
}

bool Device::networkReachable() {
  if (pinnedNetwork_) return *pinnedNetwork_;
  const auto nowSteady = std::chrono::steady_clock::now();
  if (lastProbe_ && nowSteady - lastProbeAt_ < std::chrono::seconds(1)) return *lastProbe_;
  bool up = false;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) == 0) {
    for (ifaddrs* a = list; a != nullptr; a = a->ifa_next) {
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
  openedUrls_.push_back(url);
  if (engine_.options().headless) return true;
  // The address goes to the browser as one argument; no shell sees it.
  pid_t pid = 0;
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
    Debug::LogWarning("no browser could be started for " + url);
    return false;
  }
  return true;
}

bool Device::share(const ShareContent& content) {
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

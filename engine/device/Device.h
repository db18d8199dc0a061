#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <locale.h>

#include "engine/core/EngineSystem.h"
#include "engine/device/ShareSheet.h"

namespace rp {

class Engine;

// What a phone provides to the game beyond drawing and sound: the local clock and its text format,
// network reachability, haptics, toasts, the browser, the app's identity, keeping the screen awake,
// quitting, the share sheet. This is the desktop version; each service can be pinned by tests.
class Device : public EngineSystem {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  static constexpr const char* kPackageId = "com.Halvorn.Ramparto";

  explicit Device(Engine& engine);
  ~Device() override;
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  // Local wall-clock time; tests pin it.
  TimePoint now() const;
  void pinNow(std::optional<TimePoint> time) { pinnedNow_ = time; }

  // The user's locale's general date-and-time text (short date, then long time), and back. Parsing
  // gives nothing for text that does not read back as the same text in that locale. The locale is the
  // environment's when the device starts (LC_ALL, LC_TIME, LANG), else C.
  std::string formatLocalDateTime(TimePoint time) const;
  std::optional<TimePoint> parseLocalDateTime(const std::string& text) const;
  // Local date and time in fixed formats ("dd/MM/yyyy", 12-hour "hh:mm:ss").
  std::string localDate(TimePoint time) const;
  std::string localTime12(TimePoint time) const;

  // Whether any network other than loopback is up; probed at most once a second.
  bool networkReachable();
  void pinNetwork(std::optional<bool> reachable) { pinnedNetwork_ = reachable; }

  // A short, soft impact pulse (the desktop has none: counted, and logged once).
  void hapticPulse();
  int hapticPulses() const { return hapticPulses_; }

  void showToast(const std::string& message);
  const std::vector<std::string>& toasts() const { return toasts_; }

  // Opens an http or https address in the browser; anything else is refused with a log line.
  // Headless runs only record the address.
  bool openUrl(const std::string& url);
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }

  // The release's version, "major.minor", so that the update and notice checks read it as a number.
  static std::string AppVersion();
  std::string appVersion() const { return AppVersion(); }
  std::string packageId() const { return kPackageId; }

  // Hands a picture, a subject and a text to the share sheet: on the desktop they land in share/ of
  // the data folder.
  bool share(const ShareContent& content);
  void setShareSheet(std::unique_ptr<ShareSheet> sheet) { shareSheet_ = std::move(sheet); }
  int shares() const { return shares_; }

  void keepScreenAwake(bool awake);
  bool screenKeptAwake() const { return screenAwake_; }
  // Whether the game goes on while the app is in the background; when it does not, the window's frame
  // loop idles until the app comes back.
  void runInBackground(bool run) { runInBackground_ = run; }
  bool runsInBackground() const { return runInBackground_; }
  void quitApp();

 private:
  Engine& engine_;
  locale_t userLocale_;
  locale_t cLocale_;
  std::optional<TimePoint> pinnedNow_;
  std::optional<bool> pinnedNetwork_;
  std::optional<bool> lastProbe_;
  std::chrono::steady_clock::time_point lastProbeAt_;
  int hapticPulses_ = 0;
  std::vector<std::string> toasts_;
  std::vector<std::string> openedUrls_;
  bool screenAwake_ = false;
  bool runInBackground_ = false;
  std::unique_ptr<ShareSheet> shareSheet_;
  int shares_ = 0;
};

}  // namespace rp

#include "game/state/TimeLastSession.h"

#include "engine/device/Device.h"
#include "services/save/SaveKeys.h"

namespace rp {

TimeLastSession::Span TimeLastSession::ts{0};

void TimeLastSession::Awake() {
  CheckTime();
}

void TimeLastSession::CheckTime() {
  // No save point (first run, or the saves were deleted): a span left from an earlier scene must not
  // count again.
  if (!PlayerPrefs::HasKey(keys::kLastSession)) {
    ts = Span(0);
    return;
  }
  Device& device = Engine::Current().system<Device>();
  const std::string stored = PlayerPrefs::GetString(keys::kLastSession);
  const auto last = device.parseLocalDateTime(stored);
  if (!last) {
    // An edited save can hold any length of text; the start of it says enough.
    const std::string shown = stored.size() > 64 ? stored.substr(0, 64) + "..." : stored;
    Debug::LogWarning("last session time '" + shown + "' cannot be read; counting no time away");
    ts = Span(0);
    return;
  }
  const auto away = std::chrono::duration_cast<Span>(device.now() - *last);
  if (away.count() < 0) {
    Debug::LogWarning("last session time lies in the future; counting no time away");
    ts = Span(0);
    return;
  }
  ts = away;
}

void TimeLastSession::SaveTime() {
  Device& device = Engine::Current().system<Device>();
  PlayerPrefs::SetString(keys::kLastSession, device.formatLocalDateTime(device.now()));
}

void TimeLastSession::OnApplicationPause(bool paused) {
  if (paused) SaveTime();
}

void TimeLastSession::OnApplicationFocus(bool focused) {
  if (focused) SaveTime();
}

void TimeLastSession::OnApplicationQuit() {
  SaveTime();
}

}  // namespace rp

/*
 * Collects a running session into a ReplayFile. The constructor takes the starting state and pins
 * the device clock, and from then on the input layer calls onFrame, which moves that clock when
 * due and adds the frame. write() can then put the collected session on disk; the destructor
 * detaches the observer and lets the clock run again.
 */
#include "app/SessionRecorder.h"

#include <fstream>

#include "app/Assets.h"
#include "app/ContentHash.h"
#include "app/ReplayPlayer.h"
#include "engine/Engine.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/render/Display.h"
#include "engine/store/SettingsStore.h"
#include "services/save/SaveKeys.h"

namespace rp {

namespace {

std::int64_t Milliseconds(Device::TimePoint time) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

// Since the last save point, as the session clock will measure it at start.
std::optional<std::int64_t> TimeAway(Engine& engine, Device::TimePoint now) {
  const SettingsStore& store = engine.store();
  if (!store.hasKey(keys::kLastSession)) return std::nullopt;
  const auto last = engine.system<Device>().parseLocalDateTime(store.getString(keys::kLastSession));
  // A save point later than now, as after the clock was set back, counts as no time away rather
  // than a negative one.
  if (!last || *last > now) return std::nullopt;
  return Milliseconds(now) - Milliseconds(*last);
}

}  // namespace

SessionRecorder::SessionRecorder(Engine& engine, bool autoplay, bool buys) : engine_(engine) {
  Device& device = engine.system<Device>();
  const Device::TimePoint now = device.now();
  file_.seed = engine.options().randomSeed;
  file_.contentHash = ContentHash::Of(AssetDir());
  file_.startMilliseconds = Milliseconds(now);
  file_.awayMilliseconds = TimeAway(engine, now);
  const Display& display = engine.system<Display>();
  file_.screenWidth = display.surfaceWidth();
  file_.screenHeight = display.surfaceHeight();
  file_.screenLayer = engine.options().screenLayer;
  file_.autoplay = autoplay;
  file_.buys = buys;
  file_.save = engine.store().entries();
  clock_ = file_.startMilliseconds;
  // Pinned to the whole milliseconds that go into the file, so that the recorded game and its
  // replay start from the same value.
  device.pinNow(ReplayPlayer::Time(clock_));
  engine.system<Input>().setFrameObserver([this](const std::vector<InputEvent>& events) { onFrame(events); });
}

void SessionRecorder::onFrame(const std::vector<InputEvent>& events) {
  std::optional<std::int64_t> moved;
  // Read from the system clock directly, since the device's clock is the one held still here.
  const std::int64_t now = Milliseconds(std::chrono::system_clock::now());
  // With the clock at 10,000, a frame at 10,999 changes nothing, one at 11,000 moves it, and one
  // at 9,999 moves it back at once.
  if (now - clock_ >= 1000 || now < clock_) {
    clock_ = now;
    moved = now;
    engine_.system<Device>().pinNow(ReplayPlayer::Time(now));
  }
  file_.addFrame(engine_.clock().realDeltaTime, events, moved);
}

SessionRecorder::~SessionRecorder() {
  if (Input* input = engine_.findSystem<Input>()) input->setFrameObserver(nullptr);
  if (Device* device = engine_.findSystem<Device>()) device->pinNow(std::nullopt);
}

bool SessionRecorder::write(const std::filesystem::path& path) const {
  const std::filesystem::path aside = path.string() + ".part";
  {
    std::ofstream out(aside, std::ios::binary | std::ios::trunc);
    out << file_.text();
    // A failed open or write leaves the stream failed, so this one test covers both. The block
    // closes the file before it is renamed.
    if (!out.flush()) return false;
  }
  std::error_code ec;
  std::filesystem::rename(aside, path, ec);
  return !ec;
}

}  // namespace rp

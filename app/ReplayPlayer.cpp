/*
 * Turns a recorded session back into engine frames. RestoreSave fills the store file before an
 * engine is opened on it; the constructor then sets the screen, pins the clock and puts input into
 * playback, and step() feeds one frame at a time until done(). The player keeps references to the
 * engine and the replay, so both must outlive it.
 */
#include "app/ReplayPlayer.h"

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Display.h"
#include "engine/store/SettingsStore.h"
#include "services/save/SaveKeys.h"

namespace rp {

namespace {

// The recorded start, moved so that the save's last save point lies the recorded time away from it,
// whatever this machine's time zone makes of that local time.
std::int64_t StartMilliseconds(Engine& engine, const ReplayFile& file) {
  const auto saved = file.save.find(keys::kLastSession);
  if (!file.awayMilliseconds || saved == file.save.end()) return file.startMilliseconds;
  const auto* text = std::get_if<std::string>(&saved->second);
  const auto last = text ? engine.system<Device>().parseLocalDateTime(*text) : std::nullopt;
  if (!last) return file.startMilliseconds;
  // With a save point that reads here as 4,595,000 and 5,000 ms away, the start is 4,600,000;
  // against a recorded start of 1,000,000 the constructor's shift becomes 3,600,000.
  return std::chrono::duration_cast<std::chrono::milliseconds>(last->time_since_epoch()).count() +
         *file.awayMilliseconds;
}

}  // namespace

Device::TimePoint ReplayPlayer::Time(std::int64_t milliseconds) {
  return Device::TimePoint(std::chrono::milliseconds(milliseconds));
}

bool ReplayPlayer::RestoreSave(const ReplayFile& file, const std::filesystem::path& storeFile) {
  SettingsStore store(storeFile);
  store.beginBatch();
  for (const auto& [key, value] : file.save) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
      store.setInt(key, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
      store.setFloat(key, *f);
    } else {
      store.setString(key, std::get<std::string>(value));
    }
  }
  store.endBatch();
  store.checkpoint();
  return store.persistent();
}

ReplayPlayer::ReplayPlayer(Engine& engine, const ReplayFile& file) : engine_(engine), file_(file) {
  engine.system<Display>().setSize(file.screenWidth, file.screenHeight);
  clockShift_ = StartMilliseconds(engine, file) - file.startMilliseconds;
  engine.system<Device>().pinNow(Time(file.startMilliseconds + clockShift_));
  Input& input = engine.system<Input>();
  input.setPlayback(true);
  // The clock moves where it moved when recording: as the frame starts, in the input layer.
  input.setFrameObserver([this](const std::vector<InputEvent>&) {
    if (clockThisFrame_) engine_.system<Device>().pinNow(Time(*clockThisFrame_ + clockShift_));
  });
}

ReplayPlayer::~ReplayPlayer() {
  // The observer captures this player, so it has to be removed before the object is gone; a system
  // that findSystem does not find is skipped.
  if (Input* input = engine_.findSystem<Input>()) {
    input->setFrameObserver(nullptr);
    input->setPlayback(false);
  }
  if (Device* device = engine_.findSystem<Device>()) device->pinNow(std::nullopt);
}

void ReplayPlayer::step() {
  if (done()) return;
  const ReplayFile::Run& run = file_.runs[run_];
  // Settled before the engine steps, because the frame observer reads it during the step; left
  // empty, the pinned clock stays where it was.
  clockThisFrame_.reset();
  if (frameInRun_ == 0) {
    for (const InputEvent& e : run.events) engine_.system<Input>().queueRecorded(e);
    clockThisFrame_ = run.wallClock;
  }
  engine_.step(run.seconds);
  // A run of 3 frames gets its events and clock move on the first, and the third moves on to the
  // next run.
  if (++frameInRun_ >= run.frames) {
    ++run_;
    frameInRun_ = 0;
  }
}

}  // namespace rp

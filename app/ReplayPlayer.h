#pragma once

#include <cstddef>
#include <cstdint>

#include "app/ReplayFile.h"
#include "engine/device/Device.h"

namespace rp {

struct Clock;
class Engine;

// Plays a recorded session into an engine whose store holds the recorded save: the screen and the time
// away as recorded, then frame by frame the recorded events and frame times. Injections by anyone else
// (an autoplayer watching along) are dropped while it plays.
class ReplayPlayer {
 public:
  ReplayPlayer(Engine& engine, const ReplayFile& file);
  ~ReplayPlayer();
  ReplayPlayer(const ReplayPlayer&) = delete;
  ReplayPlayer& operator=(const ReplayPlayer&) = delete;

  bool done() const { return run_ >= file_.runs.size(); }
  // Queues the next frame's events and runs it.
  void step();

  // The wall clock of a played-back (or headless recorded) session: its start plus its frames' real time.
  static Device::TimePoint WallClock(std::int64_t startMilliseconds, const Clock& clock);
  // Writes a replay's save into a fresh store file; false when it cannot be written.
  static bool RestoreSave(const ReplayFile& file, const std::filesystem::path& storeFile);

 private:
  Engine& engine_;
  const ReplayFile& file_;
  std::size_t run_ = 0;
  std::uint64_t frameInRun_ = 0;
};

}  // namespace rp

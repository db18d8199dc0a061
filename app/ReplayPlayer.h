#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "app/ReplayFile.h"
#include "engine/device/Device.h"

namespace rp {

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

  // A wall-clock time in milliseconds since 1970.
  static Device::TimePoint Time(std::int64_t milliseconds);
  // Writes a replay's save into a fresh store file; false when it cannot be written.
  static bool RestoreSave(const ReplayFile& file, const std::filesystem::path& storeFile);

 private:
  Engine& engine_;
  const ReplayFile& file_;
  std::size_t run_ = 0;
  std::uint64_t frameInRun_ = 0;
  // The replay's wall clock less the recorded one (a time zone apart, the save's local times differ).
  std::int64_t clockShift_ = 0;
  std::optional<std::int64_t> clockThisFrame_;
};

}  // namespace rp

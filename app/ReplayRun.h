#pragma once

#include <filesystem>
#include <optional>

#include "app/ReplayFile.h"

namespace rp {

class Engine;
class ReplayPlayer;

// `ramparto --replay FILE`: plays a recorded session back headless from a temporary copy of its save and
// prints its level lines.
class ReplayRun {
 public:
  // The exit code: 1 when the file cannot be read or is not a replay (the reason on stderr).
  static int Play(const std::filesystem::path& path);

  // The replay file, or nothing with the reason on stderr.
  static std::optional<ReplayFile> Read(const std::filesystem::path& path);

 private:
  static int PlayIn(const std::filesystem::path& folder, const ReplayFile& file);
  // The autoplayer watches along (its own taps are dropped; the recorded ones come in), so that it prints
  // the lines it printed when the session was recorded.
  static void WatchAutoplay(Engine& engine, ReplayPlayer& player, const ReplayFile& file);
  // A person's session: a line for each level as it ends.
  static void WatchPerson(Engine& engine, ReplayPlayer& player);
};

}  // namespace rp

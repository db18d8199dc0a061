#pragma once

#include <cstdint>
#include <filesystem>

#include "app/ReplayFile.h"

namespace rp {

class Engine;

// Records a session for --record: created before the first frame, it takes the seed, the content's hash,
// the starting save, the time away and the screen as they are, then every frame's time and the input
// events that came in before it.
//
// The wall clock is outside input too: while recording, the game reads it as of the start of a frame,
// moved on only when a second or more has passed, and each move is written down for the replay.
class SessionRecorder {
 public:
  SessionRecorder(Engine& engine, bool autoplay, bool buys);
  ~SessionRecorder();
  SessionRecorder(const SessionRecorder&) = delete;
  SessionRecorder& operator=(const SessionRecorder&) = delete;

  const ReplayFile& file() const { return file_; }
  // Written aside and moved over, so that a stop half way leaves no half file under the name.
  bool write(const std::filesystem::path& path) const;

 private:
  void onFrame(const std::vector<InputEvent>& events);

  Engine& engine_;
  ReplayFile file_;
  std::int64_t clock_ = 0;
};

}  // namespace rp

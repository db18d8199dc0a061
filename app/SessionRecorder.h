#pragma once

#include <filesystem>

#include "app/ReplayFile.h"

namespace rp {

class Engine;

// Records a session for --record: created before the first frame, it takes the seed, the content's hash,
// the starting save, the time away and the screen as they are, then every frame's time and the input
// events that came in before it.
class SessionRecorder {
 public:
  // `pinClock`: a headless session's wall clock follows its frames, as the replay's does, so that the
  // two agree to the millisecond; a windowed session keeps the real one.
  SessionRecorder(Engine& engine, bool autoplay, bool buys, bool pinClock);
  ~SessionRecorder();
  SessionRecorder(const SessionRecorder&) = delete;
  SessionRecorder& operator=(const SessionRecorder&) = delete;

  const ReplayFile& file() const { return file_; }
  // Written aside and moved over, so that a stop half way leaves no half file under the name.
  bool write(const std::filesystem::path& path) const;

 private:
  Engine& engine_;
  ReplayFile file_;
};

}  // namespace rp

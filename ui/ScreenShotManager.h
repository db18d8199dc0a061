#pragma once

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/Engine.h"

namespace rp {

// A development aid: S writes the screen to a PNG named after the local time, in the data folder.
class ScreenShotManager : public Behaviour {
 public:
  void Start() override;
  // Keys are read every frame: a key press lasts one frame, and a frame may have no physics step.
  void Update() override;

  // "Screenshot_yyyyMMdd_Hmmss.png" of a local time (the hour without a leading zero).
  static std::string FileName(std::chrono::system_clock::time_point localTime);

 private:
  Routine capture(std::filesystem::path path);
};

}  // namespace rp

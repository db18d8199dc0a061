#pragma once

#include "app/LevelReport.h"

namespace rp {

class Engine;

// Plays the game headless the way a player would start it: boot scene, game scene, play pressed.
// The headless run, the scenario tests and the benchmarks drive levels through it.
class HeadlessPlay {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit HeadlessPlay(Engine& engine) : engine_(engine) {}

  // Registers the scenes when needed, loads the boot scene, waits for the game scene and starts play.
  // False when the game scene never came up.
  bool start();
  // One frame of play.
  void step();
  // Frames until the level is won or lost, or `maxSeconds` of play time have passed.
  LevelReport playUntilEnd(double maxSeconds);

  double playTime() const;
  LevelReport report() const;

 private:
  Engine& engine_;
  double playStart_ = 0.0;
};

}  // namespace rp

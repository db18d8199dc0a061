#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace rp::test {

// A fresh temporary folder, removed again at the end of the test.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Runs frames of `engine` until `done` holds, waiting for the network (not the clock) between frames;
// false when `boundSeconds` of real time pass first.
bool FramesUntil(Engine& engine, const std::function<bool()>& done, double boundSeconds = 10.0);

// An engine on the manual clock, with its store in a temporary folder.
class TestWorld {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit TestWorld(std::uint32_t seed = 1);
  ~TestWorld();

  Engine& engine() { return *engine_; }
  const std::filesystem::path& dataDir() const { return dir_.path(); }

  // Runs `count` frames of `frameSeconds` each.
  void frames(int count, float frameSeconds = kFrame);
  // Runs frames until `seconds` of game time (or unscaled time while frozen) have passed.
  void advance(double seconds, float frameSeconds = kFrame);
  // FramesUntil on this world: for requests to a loopback server, whose replies arrive in real time.
  bool framesUntil(const std::function<bool()>& done, double boundSeconds = 10.0) {
    return FramesUntil(*engine_, done, boundSeconds);
  }

 private:
  TempDir dir_;
  std::unique_ptr<Engine> engine_;
};

// Collects the log lines written while it lives.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  const std::vector<std::string>& lines() const { return lines_; }
  bool contains(const std::string& text) const;
  // Lines holding `text`.
  int count(const std::string& text) const;

 private:
  int id_;
  std::vector<std::string> lines_;
};

}  // namespace rp::test

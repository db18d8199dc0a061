/*
 * Gives tests an engine with its data in a throwaway folder, ways to step it, and a record of its
 * log lines. frames and advance run on game time alone, while FramesUntil is bounded by real time,
 * for replies that come over a socket.
 */
#include "tests/support/TestWorld.h"

#include <chrono>
#include <random>

#include "engine/http/HttpSystem.h"

namespace rp::test {

TempDir::TempDir() {
  std::random_device rd;
  const auto base = std::filesystem::temp_directory_path();
  // Draws another number while the name is already taken.
  do {
    path_ = base / ("ramparto-test-" + std::to_string(rd()));
  } while (std::filesystem::exists(path_));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  // With an error code, a failed removal does not throw out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

TestWorld::TestWorld(std::uint32_t seed) {
  EngineOptions options;
  options.dataDir = dir_.path();
  options.headless = true;
  options.randomSeed = seed;
  engine_ = std::make_unique<Engine>(options);
}

TestWorld::~TestWorld() {
  // The engine must go before dir_ deletes the folder that holds its store.
  engine_.reset();
}

void TestWorld::frames(int count, float frameSeconds) {
  for (int i = 0; i < count; ++i) engine_->step(frameSeconds);
}

void TestWorld::advance(double seconds, float frameSeconds) {
  engine_->runFor(seconds, frameSeconds);
}

bool FramesUntil(Engine& engine, const std::function<bool()>& done, double boundSeconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(boundSeconds);
  // The condition is tested before the deadline, so one that already holds runs no frame, and one
  // met by the last frame still counts.
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    // Waits at most 20 ms, so frames keep running when the network is quiet.
    engine.system<HttpSystem>().waitForActivity(std::chrono::milliseconds(20));
    engine.step(TestWorld::kFrame);
  }
  return true;
}

LogCapture::LogCapture() {
  // The listener captures this, so the destructor has to remove it.
  id_ = Debug::AddListener([this](LogLevel, const std::string& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() {
  Debug::RemoveListener(id_);
}

bool LogCapture::contains(const std::string& text) const {
  for (const auto& line : lines_) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

int LogCapture::count(const std::string& text) const {
  int n = 0;
  // A line that holds the text twice counts once.
  for (const auto& line : lines_) n += line.find(text) != std::string::npos ? 1 : 0;
  return n;
}

}  // namespace rp::test

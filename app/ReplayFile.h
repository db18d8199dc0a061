#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/store/SettingsStore.h"

namespace rp {

// Everything a session needs to be played again: its seed, the content it ran on, the save it started
// from, the time away it started with, the screen, and every input event with the frame it came in and
// every frame's time. A versioned text file; parse() treats it as outside input.
struct ReplayFile {
  static constexpr int kVersion = 1;
  static constexpr std::size_t kMaxBytes = 64u << 20;
  static constexpr std::uint64_t kMaxFrames = 100'000'000;  // 19 days at 60 frames a second
  static constexpr std::uint64_t kMaxEvents = 2'000'000;
  static constexpr std::size_t kMaxSaveBytes = 16u << 20;
  static constexpr std::size_t kMaxTextBytes = 1024;

  // Frames in a row with the same time; `events` came in before the first of them, whose start also
  // moved the wall clock the game reads to `wallClock` (milliseconds since 1970) when there is one.
  struct Run {
    std::vector<InputEvent> events;
    std::optional<std::int64_t> wallClock;
    float seconds = 0.0f;
    std::uint64_t frames = 0;
  };

  std::uint32_t seed = 1;
  std::string contentHash;
  // The wall clock when the session began, in milliseconds since 1970.
  std::int64_t startMilliseconds = 0;
  // The time away since the last save point at the start; nothing when the save had none.
  std::optional<std::int64_t> awayMilliseconds;
  int screenWidth = 1920;
  int screenHeight = 1080;
  bool screenLayer = false;
  // Played by the autoplayer (its taps are among the events), and whether it bought anything.
  bool autoplay = false;
  bool buys = true;
  SettingsStore::Entries save;
  std::vector<Run> runs;

  // One more frame of `seconds` with the events that came in before it.
  void addFrame(float seconds, std::vector<InputEvent> events, std::optional<std::int64_t> wallClock);
  std::uint64_t frameCount() const;
  std::string text() const;

  // The file, or nothing with why in `error` ("line 7: ...").
  static std::optional<ReplayFile> parse(std::string_view bytes, std::string& error);
};

}  // namespace rp

#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "app/balance/BalanceOptions.h"

namespace rp {

// What the command line asked for.
struct CommandLine {
  enum class Mode { Play, DumpStore, LintSettings, Balance };

  Mode mode = Mode::Play;
  std::filesystem::path dataDir;
  // The game's content folder; empty: the one found beside the executable.
  std::filesystem::path assetDir;
  bool headless = false;
  // Game seconds a headless run lasts at most; it ends earlier when the level is won or lost.
  double seconds = 60.0;
  bool secondsGiven = false;
  // In a window: start the level at once instead of waiting on the menu (headless runs always do).
  bool play = false;
  // 1-based level to store as the level counter before the game starts (0 keeps the saved one).
  int level = 0;
  std::uint32_t seed = 0;  // 0: a fresh seed every run
  // Writes the frame to this PNG after `screenshotAfter` seconds of running time, then exits.
  std::filesystem::path screenshot;
  double screenshotAfter = 1.0;
  // With --screenshot: also writes the picture as seen with each colour-vision deficiency beside it.
  bool colourVision = false;
  // Plays through the buttons a player would press, for `levels` levels, printing a line for each.
  bool autoplay = false;
  int levels = 1;
  // With --autoplay: spend no gold (the same run without buying).
  bool noBuy = false;
  // With --autoplay: buy as the spender does, the dearest thing at once, instead of saving up.
  bool spender = false;
  // With --autoplay: after each level's line, the same and more as a "record {json}" line.
  bool levelRecords = false;
  BalanceOptions balance;
  // A development aid for screenshots: opens this screen one second before the picture is taken
  // ("pause", "win", "failed", "dead", "header", "upgrade", "rate", "noads", "canon", "offline",
  // "notice", "hint", "spells", or a spell cast for free: "heal", "meteor", "stun", "bomber", "mine", "ice",
  // "poison").
  std::string open;
  // Development aid: starts play and holds the catapult's marker dragged to this field point (x, z), so
  // that a screenshot shows the flight line.
  std::optional<std::pair<float, float>> aim;
  // With --aim: let go at once, firing.
  bool fire = false;
  // A timing aid: exit after this many frames (drawn ones in a window, of play headless); 0 runs on.
  int exitAfterFrames = 0;
  // A timing aid: print where the frames' time went when the run ends (the first second left out).
  bool frameProfile = false;
  // The catapult to store as the player's choice first ("drag" or "swipe"; empty keeps the saved one).
  std::string catapult;
  // Addresses of the live services, by their setting's name ("settings-url", "remote-config-url",
  // "country-url", "mediation-url", "country-key"); only those given.
  std::map<std::string, std::string> liveSettings;
  // Contact no live service unless its address is given.
  bool offline = false;
  // Stands in for the phone's launch intent: the app was opened from a notification.
  bool fromNotification = false;
  // The window's (and so the offscreen picture's) size in window units; 0 keeps the default.
  int width = 0;
  int height = 0;
  // Writes everything needed to play the session again into this file (seed, content hash, starting
  // save, time away, input events and frame times).
  std::filesystem::path record;
  // Plays a recorded session back headless and prints its level lines.
  std::filesystem::path replay;
  // lint-settings: the live document to check and its kind ("settings", "ads", "mediation"; empty:
  // guessed from its keys).
  std::filesystem::path lintFile;
  std::string lintKind;
  bool ok = true;  // false: the program should exit with `exitCode`
  int exitCode = 0;

  // Parses argv; prints help or errors itself.
  static CommandLine Parse(int argc, char** argv);
  // $XDG_DATA_HOME/ramparto, else ~/.local/share/ramparto, else ./ramparto-data.
  static std::filesystem::path DefaultDataDir();
};

}  // namespace rp

/*
 * Turns the program's arguments into a CommandLine value with the CLI11 library. Parse() declares
 * the main options and the subcommands store, lint-settings and balance, lets the library check
 * and convert the text, and only then copies its local strings into the result and picks the mode
 * from the subcommand that was given. Options are bound by reference to fields and locals, so
 * these must stay alive until app.parse() has returned. DefaultDataDir() supplies the data folder
 * when none is named.
 */
#include "app/CommandLine.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include <CLI/CLI.hpp>

#include "engine/device/Device.h"

namespace rp {

namespace {

// Refuses NaN, infinities and numbers beyond what a T holds; CLI11's range checks let NaN through, and
// a --after or --seconds of NaN is never reached.
template <typename T>
CLI::Validator FiniteNumber() {
  // A CLI11 validator accepts by returning an empty string and refuses by returning the message to
  // show.
  return CLI::Validator(
      [](std::string& text) -> std::string {
        char* end = nullptr;
        // Read in a wider type than float, so that a number too large for T can be compared with
        // T's limit: 1e39 is finite here but above the float maximum of about 3.4e38, so it is
        // refused for a float and accepted for a double. Text after the number is not looked at
        // here.
        const long double value = std::strtold(text.c_str(), &end);
        if (end == text.c_str()) return {};  // no number at all: the conversion itself refuses it
        if (std::isfinite(value) && std::fabs(value) <= std::numeric_limits<T>::max()) return {};
        return text + " is not a finite number";
      },
      "");
}

// "WxH" with each side 64…8192: a window size a desktop can open.
bool ParseSize(const std::string& text, int& width, int& height) {
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  char* end = nullptr;
  const long w = std::strtol(text.c_str(), &end, 10);
  // The width must end exactly at the separator: in "1280x720" strtol stops at the x, while
  // "12a0x720" stops at the a and is refused. "x720" gets past this test with a width of 0 and
  // fails the range check below.
  if (end != text.c_str() + x) return false;
  const char* rest = text.c_str() + x + 1;
  const long h = std::strtol(rest, &end, 10);
  // Refuses a missing height, as in "640x", and anything left after it, as in "640x480px".
  if (end == rest || *end != '\0') return false;
  constexpr long kMin = 64, kMax = 8192;
  // Checked while the values are still long, before they are narrowed to int. strtol returns the
  // limit of long for a number too large, so that falls outside the range as well.
  if (w < kMin || w > kMax || h < kMin || h > kMax) return false;
  // The outputs are written only on success; a refused text leaves the caller's values as they
  // were.
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

// The options write straight into the given BalanceOptions, which must outlive the parse. The
// returned subcommand lets the caller ask afterwards whether it was used.
CLI::App* AddBalanceCommand(CLI::App& app, BalanceOptions& options) {
  CLI::App* balance = app.add_subcommand(
      "balance",
      "Play levels headless many times with seeded autoplayers and write DIR/balance.csv and "
      "DIR/balance.png. Every run starts from a fresh save at level 1 and plays on to the range's end "
      "(a level's balance depends on what was bought before it); only the range is reported. A run "
      "stops at a level lost 10 times in a row.");
  balance
      ->add_option_function<std::string>(
          "--levels",
          [&options](const std::string& text) {
            // One text fills two fields, so a function stores it. CLI11 runs the check below
            // before this callback, which is why the result of ParseLevels can be ignored here.
            BalanceOptions::ParseLevels(text, options.firstLevel, options.lastLevel);
          },
          "Levels to report, N or FIRST-LAST (default 1-32)")
      ->check(CLI::Validator(
          [](std::string& text) -> std::string {
            // Throwaway numbers: this pass only decides whether the text is a valid range.
            int first = 0, last = 0;
            return BalanceOptions::ParseLevels(text, first, last)
                       ? std::string()
                       : text + " is not a level range FIRST-LAST (1 to " +
                             std::to_string(BalanceOptions::kMaxLevel) + ", first not above last)";
          },
          "FIRST-LAST"));
  balance->add_option("--runs", options.runs, "Seeded runs per policy and document (default 20)")
      ->check(CLI::Range(1, 10000));
  balance->add_option("--settings", options.settings, "Play with this remote settings document applied")
      ->check(CLI::ExistingFile);
  balance->add_option("--compare", options.compare, "Also play with this document, drawn dashed")
      ->check(CLI::ExistingFile);
  balance
      ->add_option("--policy", options.policies,
                   "How the autoplayer buys: thrifty, none or spender (may be given more than once)")
      ->check(CLI::IsMember({"thrifty", "none", "spender"}));
  // With at most 10000 runs the highest seed played is 4000000000 + 9999, which still fits in 32
  // unsigned bits.
  balance->add_option("--seed", options.seed, "Seed of the first run; run i plays seed+i (default 1)")
      ->check(CLI::Range(1u, 4000000000u));
  balance->add_option("--jobs", options.jobs, "Runs played at once (default: one per core)")
      ->check(CLI::Range(1, 1024));
  // A required option of a subcommand is demanded only when that subcommand is given, so other
  // runs need no --out.
  balance->add_option("--out", options.out, "Folder for balance.csv and balance.png")->required();
  return balance;
}

}  // namespace

// A variable that is set but empty counts as unset. With only HOME=/home/me the result is
// /home/me/.local/share/ramparto; with neither variable the folder lies under the current
// directory.
std::filesystem::path CommandLine::DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
    return std::filesystem::path(xdg) / "ramparto";
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
    return std::filesystem::path(home) / ".local" / "share" / "ramparto";
  return std::filesystem::current_path() / "ramparto-data";
}

CommandLine CommandLine::Parse(int argc, char** argv) {
  CommandLine result;
  std::string dataDir;
  CLI::App app{"Ramparto - defend the castle"};
  app.set_version_flag("--version", "ramparto " + Device::AppVersion());
  app.add_option("--data-dir", dataDir, "Folder of the saved game, logs and caches");
  std::string assetDir;
  app.add_option("--assets", assetDir, "Folder of the game's content (default: found beside the program)");
  app.add_flag("--headless", result.headless, "Run with no window and no audio, faster than real time");
  // The option object is kept because its count tells, after parsing, whether --seconds was given
  // or the field merely holds its default.
  CLI::Option* seconds =
      app.add_option("--seconds", result.seconds,
                     "Seconds of game time a headless run lasts at most (with --autoplay: each level)")
          ->check(FiniteNumber<double>())
          ->check(CLI::PositiveNumber);
  app.add_flag("--play", result.play, "Start the level at once, as if play had been pressed");
  app.add_option("--level", result.level, "Store this level (1-based) as the player's level first")
      ->check(CLI::Range(1, 100000));
  app.add_option("--seed", result.seed, "Seed of the random source (0: a new one every run)");
  std::string screenshot;
  app.add_option(
      "--screenshot", screenshot,
      "Write the frame to this PNG file after --after seconds of running time, then exit (works with "
      "no display)");
  app.add_flag("--colour-vision", result.colourVision,
               "With --screenshot: also write it as seen with protanopia, deuteranopia and tritanopia");
  // Zero is accepted here, unlike for --seconds, which must be positive.
  app.add_option("--after", result.screenshotAfter,
                 "Seconds of running time before the --screenshot is taken")
      ->check(FiniteNumber<double>())
      ->check(CLI::NonNegativeNumber);
  app.add_flag(
      "--autoplay", result.autoplay,
      "Play through the buttons a player would press (play, aim, collect, retry) and print a line per level");
  app.add_option("--levels", result.levels, "Levels the --autoplay plays")->check(CLI::Range(1, 100000));
  app.add_flag("--no-buy", result.noBuy, "With --autoplay: buy nothing, only aim the catapult");
  // Keeps this value when --shopper is absent, so the spender flag set after parsing is then
  // false.
  std::string shopper = "thrifty";
  app.add_option("--shopper", shopper,
                 "With --autoplay: thrifty saves up for the cheapest lasting purchase, spender buys the "
                 "dearest it can at once")
      ->check(CLI::IsMember({"thrifty", "spender"}));
  app.add_flag("--level-records", result.levelRecords,
               "With --autoplay: print each level also as a line \"record {JSON}\" with the castle's "
               "health and the gold earned");
  app.add_option("--open", result.open,
                 "Open this screen one second before the --screenshot (development aid)")
      ->check(
          CLI::IsMember({"pause",   "win",     "failed",   "dead",  "header",   "upgrade", "rate",   "noads",
                         "canon",   "offline", "notice",   "hint",  "research", "line",    "towers", "build",
                         "rampage", "boosts",  "spells",   "heal",  "meteor",   "stun",    "bomber", "mine",
                         "ice",     "poison",  "settings", "video", "chest",    "field"}));

  std::vector<float> aim;
  // The comma splits one argument into two values, so "10,21" gives X = 10 and Z = 21, and the
  // finite check runs on each of them.
  app.add_option("--aim", aim, "Start play and hold the catapult's marker dragged to field point X,Z")
      ->expected(2)
      ->delimiter(',')
      ->check(FiniteNumber<float>());
  app.add_flag("--fire", result.fire, "With --aim: let go of the marker at once, firing the catapult");
  app.add_option("--exit-after-frames", result.exitAfterFrames,
                 "Exit after this many frames: drawn ones in a window, frames of play headless (timing aid)")
      ->check(CLI::Range(1, 100000000));
  app.add_flag("--frame-profile", result.frameProfile,
               "At the end, print the time of a frame spent in behaviours, engine systems and drawing");
  app.add_option("--catapult", result.catapult, "Store this catapult as the player's choice first")
      ->check(CLI::IsMember({"drag", "swipe"}));

  std::map<std::string, std::string> live;
  // Each option is bound to its own map entry. Inserting into a std::map leaves references to
  // earlier entries valid, so the loop can go on adding entries after binding; a container that
  // moves its elements would break this.
  for (const char* name :
       {"settings-url", "remote-config-url", "country-url", "mediation-url", "country-key"})
    app.add_option(
        std::string("--") + name, live[name],
        std::string("Live service setting ") + name + " (also in ramparto.conf in the data folder)");
  app.add_flag("--offline", result.offline, "Contact no live service whose address is not given");
  app.add_flag("--from-notification", result.fromNotification, "Start as if opened from a notification");
  std::string size;
  app.add_option("--size", size,
                 "Window size WxH in window units, e.g. 2400x1080 (also the --screenshot's size)")
      ->check(CLI::Validator(
          [](std::string& text) -> std::string {
            // The sides are thrown away here; the accepted text is parsed again once the whole
            // command line is known to be good.
            int w = 0, h = 0;
            return ParseSize(text, w, h) ? std::string() : text + " is not a size WxH (64 to 8192 each)";
          },
          "WxH"));

  std::string record, replay;
  app.add_option("--record", record, "Record the session into this file, to be played again with --replay");
  // excludes() looks the other option up by name, so --record has to be declared first. Giving
  // both is a parse error.
  app.add_option("--replay", replay, "Play a recorded session back headless and print its level lines")
      ->excludes("--record");

  CLI::App* store = app.add_subcommand("store", "Print every saved key with its type and value as JSON");
  // Shares its string with the main --data-dir, so the folder may be given before or after the
  // word store.
  store->add_option("--data-dir", dataDir, "Folder of the saved game");

  CLI::App* lint = app.add_subcommand("lint-settings", "Check a live document before players get it");
  std::string lintFile;
  lint->add_option("document", lintFile, "The settings document, remote ad configuration or mediation file")
      ->required();
  lint->add_option("--kind", result.lintKind, "What the document is (default: guessed from its keys)")
      ->check(CLI::IsMember({"settings", "ads", "mediation"}));
  CLI::App* balance = AddBalanceCommand(app, result.balance);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    result.ok = false;
    result.exitCode = app.exit(e);
    return result;
  }
  // With no subcommand the mode keeps its default. If several are given, the last of these tests
  // that holds decides.
  if (store->parsed()) result.mode = Mode::DumpStore;
  if (lint->parsed()) result.mode = Mode::LintSettings;
  result.lintFile = lintFile;
  result.record = record;
  result.replay = replay;
  if (balance->parsed()) {
    result.mode = Mode::Balance;
    // --assets belongs to the main program, so the balance options need their own copy of it.
    result.balance.assetDir = assetDir;
  }
  result.spender = shopper == "spender";
  result.secondsGiven = seconds->count() > 0;
  result.screenshot = screenshot;
  result.assetDir = assetDir;
  // The validator has already accepted this text, so the return value is not needed; without
  // --size the default width and height stay.
  if (!size.empty()) ParseSize(size, result.width, result.height);
  // Without --aim the vector is empty and result.aim stays as it was.
  if (aim.size() == 2) result.aim = std::make_pair(aim[0], aim[1]);
  // An option that was not given left its string empty; skipping those means liveSettings holds
  // only names with a value from the command line.
  for (auto& [name, value] : live)
    if (!value.empty()) result.liveSettings[name] = value;
  result.dataDir = dataDir.empty() ? DefaultDataDir() : std::filesystem::path(dataDir);
  return result;
}

}  // namespace rp

/*
 * Writes a recorded play session as text and reads it back under strict checks. A header holds the
 * seed, start time, screen, player and saved store; after it come runs of equally long frames,
 * each led by its clock and input events. Parsing hands one Reader to ReadHeader and then to
 * ReadFrames; it carries the position and the first error, and a failed check ends the parse. The
 * writing and reading sides share no table of names, so a change to the order or spelling of a
 * line must be made in both.
 */
#include "app/ReplayFile.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include <fmt/format.h>

#include "app/StoreDump.h"

namespace rp {

namespace {

using Kind = InputEvent::Kind;

constexpr float kMaxFrameSeconds = 3600.0f;
constexpr float kMaxCoordinate = 1e7f;
constexpr int kMaxScreen = 16384;

// to_chars gives the shortest text that reads back as the same float, whatever the locale, so
// times and positions survive the round trip exactly; 0.1f becomes "0.1".
std::string Float(float value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

// Two digits a byte keep spaces and line ends in typed text from splitting the event line: "a b"
// becomes "612062".
std::string Hex(const std::string& bytes) {
  std::string out;
  for (const unsigned char c : bytes) out += fmt::format("{:02x}", c);
  return out;
}

// Gives the line without its line end, in the words and order ReadEvent expects. The down flag
// does duty beyond keys and buttons: pointer-up, focus and minimize write it as their last value.
std::string EventLine(const InputEvent& e) {
  const std::string at = Float(e.position.x) + " " + Float(e.position.y);
  switch (e.kind) {
    case Kind::Key:
      return fmt::format("key {} {:d} {:d}", static_cast<int>(e.key), e.down, e.repeat);
    case Kind::Text:
      return "text " + Hex(e.text);
    case Kind::PointerDown:
      return fmt::format("pointer-down {} {}", e.source, at);
    case Kind::PointerMove:
      return fmt::format("pointer-move {} {}", e.source, at);
    case Kind::PointerUp:
      return fmt::format("pointer-up {} {} {:d}", e.source, at, e.down);
    case Kind::MouseMove:
      return "mouse-move " + at;
    case Kind::MouseButton:
      return fmt::format("mouse-button {} {:d}", e.button, e.down);
    case Kind::Resize:
      return fmt::format("resize {} {}", e.width, e.height);
    case Kind::Focus:
      return fmt::format("focus {:d}", e.down);
    case Kind::Minimize:
      return fmt::format("minimize {:d}", e.down);
    case Kind::Quit:
      break;
  }
  return "quit";
}

// Reads the file line by line; every failure names its line.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : rest_(bytes) {}

  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  bool atEnd() const { return rest_.empty(); }

  // Keeps only the first reason, the one nearest the cause, so an outer helper that fails in turn
  // cannot overwrite it. Always returns false, so a caller can report and leave in one statement.
  bool fail(const std::string& why) {
    if (error_.empty()) error_ = fmt::format("line {}: {}", line_, why);
    return false;
  }

  // The next line split at spaces; false at the end of the bytes.
  bool next(std::vector<std::string_view>& words) {
    words.clear();
    if (rest_.empty()) return false;
    ++line_;
    const std::size_t end = rest_.find('\n');
    // A last line without its line end is refused because a cut number can still look whole: "end
    // 120" cut short may read "end 12".
    if (end == std::string_view::npos) return fail("the file ends in the middle of a line");
    std::string_view text = rest_.substr(0, end);
    rest_.remove_prefix(end + 1);
    while (!text.empty()) {
      const std::size_t space = text.find(' ');
      // The words are views into the input, not copies. Two spaces in a row give an empty word,
      // which raises the word count that callers check.
      words.push_back(text.substr(0, space));
      if (space == std::string_view::npos) break;
      text.remove_prefix(space + 1);
    }
    return true;
  }

  // `size` raw bytes followed by a line end.
  bool block(std::size_t size, std::string_view& out) {
    // The size test comes first, so the index that looks for the closing line end stays inside the
    // input.
    if (rest_.size() < size + 1 || rest_[size] != '\n') return fail("the saved keys are cut short");
    out = rest_.substr(0, size);
    // Line ends inside the block count as well, so that later errors name the right line of the
    // file.
    for (const char c : out) line_ += c == '\n' ? 1 : 0;
    rest_.remove_prefix(size + 1);
    ++line_;
    return true;
  }

  template <class T>
  bool integer(std::string_view word, T& out, T lo, T hi, const char* what) {
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    // from_chars stops at the first character it cannot use, so the end must be compared too:
    // "12x" is refused. After a range failure out already holds the refused value, so callers must
    // not use it.
    if (ec != std::errc() || end != word.data() + word.size() || out < lo || out > hi)
      return fail(fmt::format("{} is not a number from {} to {}", what, lo, hi));
    return true;
  }

  bool flag(std::string_view word, bool& out) {
    int value = 0;
    if (!integer(word, value, 0, 1, "a flag")) return false;
    out = value == 1;
    return true;
  }

  bool number(std::string_view word, float& out, float limit, const char* what) {
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    // from_chars also accepts "inf" and "nan", and a NaN would slip past the limit because
    // comparing it gives false. The limit applies to the magnitude, so negative numbers pass; a
    // caller that cannot take them checks for itself.
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(out) ||
        std::fabs(out) > limit)
      return fail(fmt::format("{} is not a finite number within {}", what, limit));
    return true;
  }

 private:
  std::string_view rest_;
  std::size_t line_ = 0;
  std::string error_;
};

// The count includes the name itself, so "seed 7" needs 2. After success the words have exactly
// that number, which lets callers index them without another check.
bool Expect(Reader& in, std::vector<std::string_view>& words, std::string_view name, std::size_t count) {
  if (!in.next(words))
    return in.failed() ? false : in.fail(fmt::format("the file ends here, before \"{}\"", name));
  if (words.empty() || words[0] != name || words.size() != count)
    return in.fail(fmt::format("\"{}\" with {} value(s) expected", name, count - 1));
  return true;
}

bool Unhex(Reader& in, std::string_view hex, std::string& out) {
  // The limit is in digits, two for each byte.
  if (hex.size() % 2 != 0 || hex.size() > 2 * ReplayFile::kMaxTextBytes)
    return in.fail("typed text is not an even run of hex digits, at most 1 KB");
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
    // For "4g" from_chars reports success after one digit, so only the end position reveals the
    // bad one.
    if (ec != std::errc() || end != hex.data() + i + 2) return in.fail("typed text is not hex");
    out += static_cast<char>(value);
  }
  return true;
}

bool Position(Reader& in, std::string_view x, std::string_view y, InputEvent& e) {
  return in.number(x, e.position.x, kMaxCoordinate, "x") && in.number(y, e.position.y, kMaxCoordinate, "y");
}

bool Source(Reader& in, std::string_view word, InputEvent& e) {
  return in.integer(word, e.source, std::numeric_limits<std::int64_t>::min(),
                    std::numeric_limits<std::int64_t>::max(), "a pointer");
}

// One event line; false (with the reason noted) when it is not one.
bool ReadEvent(Reader& in, const std::vector<std::string_view>& w, InputEvent& e) {
  const std::string_view name = w[0];
  // Comes first in every chain below, so a value word is read only once it is known to exist.
  const auto arity = [&](std::size_t count) {
    return w.size() == count + 1 ? true : in.fail(fmt::format("\"{}\" takes {} value(s)", name, count));
  };
  if (name == "key") {
    e.kind = Kind::Key;
    int key = 0;
    // The bounds leave out None and Count, and the number is checked before it is cast to Key.
    if (!arity(3) ||
        !in.integer(w[1], key, static_cast<int>(Key::None) + 1, static_cast<int>(Key::Count) - 1, "a key"))
      return false;
    e.key = static_cast<Key>(key);
    return in.flag(w[2], e.down) && in.flag(w[3], e.repeat);
  }
  if (name == "text") {
    e.kind = Kind::Text;
    return arity(1) && Unhex(in, w[1], e.text);
  }
  if (name == "pointer-down" || name == "pointer-move") {
    e.kind = name == "pointer-down" ? Kind::PointerDown : Kind::PointerMove;
    return arity(3) && Source(in, w[1], e) && Position(in, w[2], w[3], e);
  }
  if (name == "pointer-up") {
    e.kind = Kind::PointerUp;
    return arity(4) && Source(in, w[1], e) && Position(in, w[2], w[3], e) && in.flag(w[4], e.down);
  }
  if (name == "mouse-move") {
    e.kind = Kind::MouseMove;
    return arity(2) && Position(in, w[1], w[2], e);
  }
  if (name == "mouse-button") {
    e.kind = Kind::MouseButton;
    return arity(2) && in.integer(w[1], e.button, 1, 2, "a mouse button") && in.flag(w[2], e.down);
  }
  if (name == "resize") {
    e.kind = Kind::Resize;
    return arity(2) && in.integer(w[1], e.width, 1, kMaxScreen, "a width") &&
           in.integer(w[2], e.height, 1, kMaxScreen, "a height");
  }
  if (name == "focus" || name == "minimize") {
    e.kind = name == "focus" ? Kind::Focus : Kind::Minimize;
    return arity(1) && in.flag(w[1], e.down);
  }
  if (name == "quit") {
    e.kind = Kind::Quit;
    return arity(0);
  }
  // The name is cut to 40 characters so that a long stray line does not fill the message.
  return in.fail(fmt::format("\"{}\" is not an event", name.substr(0, 40)));
}

bool ReadHeader(Reader& in, ReplayFile& file) {
  std::vector<std::string_view> w;
  if (!in.next(w) || w.size() != 2 || w[0] != "ramparto-replay") return in.fail("not a Ramparto replay");
  int version = 0;
  if (!in.integer(w[1], version, 0, std::numeric_limits<int>::max(), "the version")) return false;
  // Settled before the other fields are read, so a file of another version is reported as such and
  // not as a malformed field.
  if (version != ReplayFile::kVersion)
    return in.fail(fmt::format("version {}; this game plays version {}", version, ReplayFile::kVersion));
  if (!Expect(in, w, "seed", 2) ||
      !in.integer(w[1], file.seed, 0u, std::numeric_limits<std::uint32_t>::max(), "the seed"))
    return false;
  if (!Expect(in, w, "content", 2)) return false;
  file.contentHash = std::string(w[1].substr(0, 64));
  if (!Expect(in, w, "start-time", 2) ||
      !in.integer(w[1], file.startMilliseconds, std::int64_t{0}, std::numeric_limits<std::int64_t>::max() / 2,
                  "the start time"))
    return false;
  if (!Expect(in, w, "away", 2)) return false;
  if (w[1] != "none") {
    std::int64_t away = 0;
    // The time away may not exceed the start time, so the start minus the time away never falls
    // below 0.
    if (!in.integer(w[1], away, std::int64_t{0}, file.startMilliseconds, "the time away")) return false;
    file.awayMilliseconds = away;
  }
  if (!Expect(in, w, "screen", 4) || !in.integer(w[1], file.screenWidth, 1, kMaxScreen, "the width") ||
      !in.integer(w[2], file.screenHeight, 1, kMaxScreen, "the height") || !in.flag(w[3], file.screenLayer))
    return false;
  if (!Expect(in, w, "player", 3)) return false;
  if ((w[1] != "autoplay" && w[1] != "person") || (w[2] != "buys" && w[2] != "no-buys"))
    return in.fail("the player is \"autoplay\" or \"person\", then \"buys\" or \"no-buys\"");
  file.autoplay = w[1] == "autoplay";
  file.buys = w[2] == "buys";
  std::size_t size = 0;
  std::string_view save;
  // The saved store may span several lines, so it is taken by its byte count instead of being
  // split into words.
  if (!Expect(in, w, "save", 2) ||
      !in.integer(w[1], size, std::size_t{0}, ReplayFile::kMaxSaveBytes, "the size") || !in.block(size, save))
    return false;
  std::string why;
  auto entries = ParseStoreDump(save, why);
  if (!entries) return in.fail(why);
  file.save = std::move(*entries);
  return true;
}

bool ReadFrames(Reader& in, ReplayFile& file) {
  std::vector<std::string_view> w;
  // Events and a clock time wait in these two until the next "frames" line takes them over.
  std::vector<InputEvent> pending;
  std::optional<std::int64_t> clock;
  std::uint64_t frames = 0;
  std::uint64_t events = 0;
  while (in.next(w)) {
    if (w.empty() || w[0].empty()) return in.fail("an empty line");
    if (w[0] == "end") {
      std::uint64_t told = 0;
      if (w.size() != 2 ||
          !in.integer(w[1], told, std::uint64_t{0}, ReplayFile::kMaxFrames, "the frame count"))
        return false;
      // The total must match the sum of the runs: runs of 3 and 1 frames need "end 4".
      if (told != frames) return in.fail(fmt::format("{} frames told, {} found", told, frames));
      // Anything still waiting here has no frame to belong to.
      if (!pending.empty() || clock) return in.fail("events after the last frame");
      if (!in.atEnd()) return in.fail("more after the end");
      return true;
    }
    if (w[0] == "frames") {
      ReplayFile::Run run;
      if (w.size() != 3 ||
          !in.integer(w[1], run.frames, std::uint64_t{1}, ReplayFile::kMaxFrames, "a frame count") ||
          !in.number(w[2], run.seconds, kMaxFrameSeconds, "a frame time"))
        return in.failed() ? false : in.fail("\"frames\" takes a count and a time");
      // The number check bounds only the magnitude, so a negative time has to be caught here.
      if (run.seconds < 0.0f) return in.fail("a frame time below 0");
      frames += run.frames;
      if (frames > ReplayFile::kMaxFrames) return in.fail("more frames than a replay holds");
      run.events = std::move(pending);
      // A moved-from vector has unspecified contents, so it is emptied before the next run's
      // events are gathered.
      pending.clear();
      // The exchange also clears the clock; a plain move would leave it set, and the next "clock"
      // line would be refused as a second one.
      run.wallClock = std::exchange(clock, std::nullopt);
      file.runs.push_back(std::move(run));
      continue;
    }
    if (w[0] == "clock") {
      std::int64_t at = 0;
      if (w.size() != 2 || clock ||
          !in.integer(w[1], at, std::int64_t{0}, std::numeric_limits<std::int64_t>::max() / 2, "the clock"))
        return in.failed() ? false : in.fail("one \"clock\" with one time before a frame");
      clock = at;
      continue;
    }
    InputEvent e;
    if (!ReadEvent(in, w, e)) return false;
    // Counted over the whole file, not for each run.
    if (++events > ReplayFile::kMaxEvents) return in.fail("more events than a replay holds");
    pending.push_back(std::move(e));
  }
  return in.failed() ? false : in.fail("the file ends without its \"end\" line (cut short?)");
}

}  // namespace

void ReplayFile::addFrame(float seconds, std::vector<InputEvent> events,
                          std::optional<std::int64_t> wallClock) {
  // Only a frame with no events, no clock and exactly the same length joins the last run. A frame
  // with a tap followed by two quiet ones of equal length becomes one run of 3, so a run's events
  // and clock belong to its first frame.
  if (events.empty() && !wallClock && !runs.empty() && runs.back().seconds == seconds) {
    ++runs.back().frames;
    return;
  }
  runs.push_back({std::move(events), wallClock, seconds, 1});
}

std::uint64_t ReplayFile::frameCount() const {
  std::uint64_t frames = 0;
  for (const Run& run : runs) frames += run.frames;
  return frames;
}

std::string ReplayFile::text() const {
  const std::string saved = DumpStoreAsJson(save);
  std::string out = fmt::format("ramparto-replay {}\nseed {}\ncontent {}\nstart-time {}\naway {}\n", kVersion,
                                seed, contentHash, startMilliseconds,
                                awayMilliseconds ? std::to_string(*awayMilliseconds) : "none");
  // The size counts the store's bytes without the line end added after them, which is what block()
  // expects.
  out += fmt::format("screen {} {} {:d}\nplayer {} {}\nsave {}\n{}\n", screenWidth, screenHeight, screenLayer,
                     autoplay ? "autoplay" : "person", buys ? "buys" : "no-buys", saved.size(), saved);
  for (const Run& run : runs) {
    // Clock and events must precede their "frames" line, since the reader attaches them to the
    // next one it meets.
    if (run.wallClock) out += fmt::format("clock {}\n", *run.wallClock);
    for (const InputEvent& e : run.events) out += EventLine(e) + "\n";
    out += fmt::format("frames {} {}\n", run.frames, Float(run.seconds));
  }
  out += fmt::format("end {}\n", frameCount());
  return out;
}

std::optional<ReplayFile> ReplayFile::parse(std::string_view bytes, std::string& error) {
  if (bytes.size() > kMaxBytes) {
    error = fmt::format("{} bytes: a replay holds at most {}", bytes.size(), kMaxBytes);
    return std::nullopt;
  }
  Reader in(bytes);
  ReplayFile file;
  // The frames are read only after a good header, and a partly filled file is never returned.
  if (ReadHeader(in, file) && ReadFrames(in, file)) return file;
  error = in.error();
  return std::nullopt;
}

}  // namespace rp

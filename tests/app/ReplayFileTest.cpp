/*
 * Checks the text format of replay files by writing one rich sample and reading it back, whole,
 * cut short and damaged. Sample builds the recording, and Damaged swaps one piece of its text, so
 * the failing cases start from a file that is otherwise valid. ReplayFile::parse gives an empty
 * result and a reason on failure, and the tests check both. The exact wording and line numbers
 * expected here depend on the values in Sample, so the two have to change together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/ReplayFile.h"

namespace rp {
namespace {

InputEvent Event(InputEvent::Kind kind) {
  InputEvent e;
  e.kind = kind;
  return e;
}

// A file with every kind of event, a clock move and every type of saved value.
ReplayFile Sample() {
  ReplayFile file;
  // The largest 32-bit value; the damaged case one above it must be refused.
  file.seed = 4294967295u;
  file.contentHash = "0123456789abcdef";
  file.startMilliseconds = 1798182337031;
  file.awayMilliseconds = 1800000;
  file.screenWidth = 1280;
  file.screenHeight = 720;
  file.screenLayer = true;
  file.autoplay = false;
  file.buys = false;
  // The last entry holds a line break and quotes, which must not upset a format that is read by
  // lines.
  file.save = {{"level", std::int32_t{4}},
               {"_money", 2.9f},
               {"LastSession", std::string("12/25/26 07:03:33")},
               {"odd", std::string("two\nlines and \"quotes\"")}};
  InputEvent key = Event(InputEvent::Kind::Key);
  key.key = Key::Escape;
  key.down = true;
  InputEvent down = Event(InputEvent::Kind::PointerDown);
  down.position = {960.25f, 0.1f};
  InputEvent finger = Event(InputEvent::Kind::PointerUp);
  // Too large for 32 bits, so a narrowed source would show.
  finger.source = 123456789012;
  finger.down = true;  // canceled
  InputEvent text = Event(InputEvent::Kind::Text);
  // An accented letter, a space and a line break; in the file they are the hex digits 68c3a9200a.
  text.text = "h\xc3\xa9 \n";
  InputEvent button = Event(InputEvent::Kind::MouseButton);
  button.button = 2;
  InputEvent resize = Event(InputEvent::Kind::Resize);
  resize.width = 2400;
  resize.height = 1080;
  // These two frames are equal and have no events, so they become one run with a count of 2. With
  // the two frames below, that makes four frames in three runs.
  file.addFrame(1.0f / 60.0f, {}, std::nullopt);
  file.addFrame(1.0f / 60.0f, {}, std::nullopt);
  file.addFrame(0.0f, {key, down, text}, 1798182338031);
  file.addFrame(0.3f,
                {finger, button, resize, Event(InputEvent::Kind::MouseMove), Event(InputEvent::Kind::Focus),
                 Event(InputEvent::Kind::Minimize), Event(InputEvent::Kind::PointerMove),
                 Event(InputEvent::Kind::Quit)},
                std::nullopt);
  return file;
}

TEST(ReplayFileTest, WhatIsWrittenReadsBackTheSame) {
  const ReplayFile sample = Sample();
  std::string error;
  const auto read = ReplayFile::parse(sample.text(), error);
  ASSERT_TRUE(read) << error;
  // Comparing the written texts covers every field that is written, without naming each one.
  EXPECT_EQ(read->text(), sample.text());
  EXPECT_EQ(read->frameCount(), 4u);
  ASSERT_EQ(read->runs.size(), 3u) << "equal frames with nothing in them share a line";
  EXPECT_EQ(read->runs[1].events[2].text, "h\xc3\xa9 \n");
  EXPECT_EQ(read->runs[2].events[0].source, 123456789012);
  // std::get throws if the value came back as another type, so this checks the type as well as the
  // number.
  EXPECT_EQ(std::get<float>(read->save.at("_money")), 2.9f);
  // 1/60 has no exact binary form, so the text must carry enough digits to restore the same float.
  EXPECT_EQ(read->runs[0].seconds, 1.0f / 60.0f) << "frame times come back to the bit";
}

TEST(ReplayFileTest, EveryCutOfAFileIsRefused) {
  const std::string whole = Sample().text();
  std::string error;
  // Goes from the empty file up to one that lacks just its last character, so even a missing final
  // line break is refused.
  for (std::size_t size = 0; size < whole.size(); ++size) {
    // Cleared each time so that the reason from the previous cut cannot pass for this one.
    error.clear();
    EXPECT_FALSE(ReplayFile::parse(whole.substr(0, size), error)) << size;
    EXPECT_FALSE(error.empty()) << size;
  }
}

// The sample's text with `from` replaced by `to`.
std::string Damaged(const std::string& from, const std::string& to) {
  std::string text = Sample().text();
  const std::size_t at = text.find(from);
  // Shows which piece is gone when the format or the sample changes. Only the first match is
  // replaced, so the piece must be long enough to pick the right line.
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

TEST(ReplayFileTest, DamagedFilesGiveALineAndAReason) {
  // The expected errors are fragments found anywhere in the message, so a line number is checked
  // only where the fragment has one. Several cases sit just past a limit, such as a seed of
  // 4294967296, or break the order, such as events with no frame line after them.
  const struct {
    std::string text;
    const char* error;
  } cases[] = {
      {Damaged("ramparto-replay 1", "ramparto-replay 2"), "line 1: version 2; this game plays version 1"},
      {Damaged("ramparto-replay 1", "ramparto-replay 99999999999999999999"), "line 1: the version"},
      {"PK\x03\x04 not a replay\n", "line 1: not a Ramparto replay"},
      {Damaged("seed 4294967295", "seed 4294967296"), "line 2: the seed"},
      {Damaged("away 1800000", "away soon"), "line 5: the time away"},
      {Damaged("screen 1280 720 1", "screen 1280 0 1"), "line 6: the height"},
      {Damaged("\nsave ", "\nsave 99999999999 x"), "line 8: \"save\" with 1 value(s) expected"},
      {Damaged("\nsave ", "\nsave 99999999999\n"), "line 8: the size is not a number from 0 to 16777216"},
      {Damaged("\"type\": \"int\"", "\"type\": \"ink\""), "the saved key \"level\" is not"},
      {Damaged("frames 2 ", "frames 99999999999999 "), "a frame count is not a number from 1 to 100000000"},
      {Damaged("frames 1 0.3", "frames 1 nan"), "a frame time is not a finite number"},
      {Damaged("frames 1 0.3", "frames 1 -0.5"), "a frame time below 0"},
      {Damaged("key " + std::to_string(static_cast<int>(Key::Escape)), "key 9999"), "a key is not a number"},
      {Damaged("pointer-down -1 960.25", "pointer-down -1 1e30"), "x is not a finite number within"},
      {Damaged("text 68c3a9200a", "text 68c3a92"), "typed text is not an even run of hex digits"},
      {Damaged("mouse-button 2 0", "mouse-button 7 0"), "a mouse button"},
      {Damaged("resize 2400 1080", "resize 2400"), "\"resize\" takes 2 value(s)"},
      {Damaged("quit", "explode"), "\"explode\" is not an event"},
      {Damaged("end 4", "end 5"), "5 frames told, 4 found"},
      {Damaged("end 4\n", "end 4\nframes 1 1\n"), "more after the end"},
      {Damaged("end 4\n", "focus 1\nend 4\n"), "events after the last frame"},
      {Damaged("clock 1798182338031", "clock 1 2"), "one \"clock\" with one time before a frame"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ReplayFile::parse(c.text, error)) << c.error;
    EXPECT_NE(error.find(c.error), std::string::npos) << "wanted: " << c.error << "\ngot: " << error;
  }
}

TEST(ReplayFileTest, CountsBeyondTheCapsAreRefusedBeforeAnythingIsHeld) {
  std::string error;
  // One byte over the cap, made of line breaks alone; the expected reason is the size, not the
  // content.
  EXPECT_FALSE(ReplayFile::parse(std::string(ReplayFile::kMaxBytes + 1, '\n'), error));
  EXPECT_NE(error.find("a replay holds at most"), std::string::npos) << error;
  // Many runs of the largest count: the total is what is capped.
  std::string text = Damaged("frames 2 ", "frames 100000000 ");
  // 100000000 is allowed for one run, but the sample's two other frames bring the total to
  // 100000002.
  error.clear();
  EXPECT_FALSE(ReplayFile::parse(text, error));
  EXPECT_NE(error.find("more frames than a replay holds"), std::string::npos) << error;
}

}  // namespace
}  // namespace rp

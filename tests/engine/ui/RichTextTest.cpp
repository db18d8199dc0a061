/*
 * Checks the markup parser and the UTF-8 helpers against literal inputs and outputs. Parsing takes
 * a string and a base colour and returns runs of text, each with its colour and style. A large
 * malformed string is also compared with RichText::Strip, so parser and stripper must agree on
 * what is markup. The UTF-8 tests count in bytes as well as characters, since a code point takes
 * one to four bytes.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/RichText.h"
#include "engine/ui/Utf8.h"

namespace rp {
namespace {

const Color kWhite{1, 1, 1, 1};
const Color kGold = Color::Rgb(0xff, 0xdc, 0x30);
const Color kGem = Color::Rgb(0xFF, 0x00, 0xFF);
const Color kYellow = Color::Rgb(255, 255, 0);
const Color kRed = Color::Rgb(255, 0, 0);

TextRun Plain(std::string text, Color c = kWhite) {
  return {std::move(text), c, false, false};
}
TextRun Bold(std::string text, Color c = kWhite) {
  return {std::move(text), c, true, false};
}

struct Case {
  const char* name;
  std::string markup;
  std::vector<TextRun> runs;
};

// googletest finds this by argument-dependent lookup, so it has to live in Case's namespace; a
// failing case then prints its name.
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class RichTextParse : public ::testing::TestWithParam<Case> {};

TEST_P(RichTextParse, GivesTheRunsAReaderSees) {
  const Case& c = GetParam();
  // Run boundaries count too: a stray closer between two letters must come back in one run with
  // them, not as three runs of the same colour.
  EXPECT_EQ(RichText::Parse(c.markup, kWhite), c.runs) << c.name;
}

// Colours nest, and bold is tracked apart from them: in the crossed case bold closes first and
// leaves red on, so c is red and not bold. A tag that can't be read, or a closer with nothing
// open, stays in the text.
INSTANTIATE_TEST_SUITE_P(
    Markup, RichTextParse,
    ::testing::Values(
        Case{"empty", "", {}}, Case{"plain", "Level 3", {Plain("Level 3")}},
        Case{"gold bonus", "<color=#ffdc30>+1000 Golds</color>", {Plain("+1000 Golds", kGold)}},
        Case{"gem bonus, upper-case hex", "<color=#FF00FF>+5 Gems</color>", {Plain("+5 Gems", kGem)}},
        Case{"hex with alpha", "<color=#FF000080>x</color>", {Plain("x", Color::Rgb(255, 0, 0, 128))}},
        Case{"named colour", "Free <color=yellow>3</color>", {Plain("Free "), Plain("3", kYellow)}},
        Case{"name in any case, quoted", "<COLOR=\"Red\">a</Color>", {Plain("a", kRed)}},
        Case{
            "line break inside", "<color=#ffdc30>Time-X2\n15 Min</color>", {Plain("Time-X2\n15 Min", kGold)}},
        Case{"nested",
             "a<color=red>b<color=yellow>c</color>d</color>e",
             {Plain("a"), Plain("b", kRed), Plain("c", kYellow), Plain("d", kRed), Plain("e")}},
        Case{"left open runs to the end", "a<color=red>bc", {Plain("a"), Plain("bc", kRed)}},
        Case{"stray closer stays as text", "a</color>b", {Plain("a</color>b")}},
        Case{"extra closer after a pair",
             "<color=red>a</color></color>",
             {Plain("a", kRed), Plain("</color>")}},
        Case{"bold", "<b>Max</b> Level", {Bold("Max"), Plain(" Level")}},
        Case{"bold and colour crossed",
             "<b>a<color=red>b</b>c</color>",
             {Bold("a"), Bold("b", kRed), Plain("c", kRed)}},
        Case{"unknown tag is text", "<size=40>big</size>", {Plain("<size=40>big</size>")}},
        Case{"bad hex is text", "<color=#ffdc3>x</color>", {Plain("<color=#ffdc3>x</color>")}},
        Case{"unknown colour is text", "<color=banana>x", {Plain("<color=banana>x")}},
        Case{"empty colour is text", "<color=>x", {Plain("<color=>x")}},
        Case{"comparison is not a tag", "3 < 5 > 4", {Plain("3 < 5 > 4")}},
        Case{"unclosed bracket", "a <color=red", {Plain("a <color=red")}},
        Case{"bracket inside bracket", "<<color=red>a", {Plain("<"), Plain("a", kRed)}},
        Case{"lone brackets", "<><>", {Plain("<><>")}},
        Case{"spaces in the tag", "< color = red >a", {Plain("a", kRed)}},
        Case{"multibyte text keeps its bytes",
             "<color=red>Ærø — Ñandú 日本</color>.",
             {Plain("Ærø — Ñandú 日本", kRed), Plain(".")}}),
    [](const ::testing::TestParamInfo<Case>& param) {
      // Characters that a test name may not hold turn into underscores, so case names must still
      // differ afterwards. The cast matters because isalnum is undefined for negative char values.
      std::string name;
      for (const char* c = param.param.name; *c != 0; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

TEST(RichText, ATagColourKeepsTheTextsAlpha) {
  const auto runs = RichText::Parse("<color=#FF000080>x</color>", Color{1, 1, 1, 0.5f});
  ASSERT_EQ(runs.size(), 1u);
  // The two alphas multiply: 0.5 × 128/255 is about 0.251.
  EXPECT_NEAR(runs[0].color.a, 0.5f * 128.0f / 255.0f, 1e-6f);
}

TEST(RichText, HostileMarkupParsesQuicklyAndKeepsEveryCharacter) {
  // Ten thousand unmatched openers and closers, and a '<' that never closes, in one string.
  std::string markup;
  // Each round leaves five characters, the stray bold closer and the lone bracket, because its
  // colour pair is valid. With the 100,000 x's that makes 150,000.
  for (int i = 0; i < 10000; ++i) markup += "<color=red></b></color><";
  markup += std::string(100000, 'x');
  const auto runs = RichText::Parse(markup, kWhite);
  std::size_t red = 0;
  std::string all;
  for (const TextRun& r : runs) {
    all += r.text;
    if (r.color == kRed) {
      ++red;
      EXPECT_EQ(r.text, "</b>");  // the stray closer, shown inside the colour it sits in
    }
  }
  EXPECT_EQ(red, 10000u);
  EXPECT_EQ(all, RichText::Strip(markup));
  EXPECT_EQ(all.size(), 10000 * std::string("</b><").size() + 100000);
}

TEST(Utf8, BrokenBytesBecomeReplacementsAndControlsGo) {
  struct Row {
    std::string in;
    std::string out;
  };
  // Each byte of a broken sequence becomes its own U+FFFD, so a three-byte surrogate gives three.
  // Tabs turn into spaces, newlines stay, carriage returns and NUL go. The NUL row passes its
  // length, since a plain literal would end at the NUL.
  const Row rows[] = {
      {"plain", "plain"},
      {"caf\xC3\xA9", "café"},
      {"bad \xC3 end", "bad \xEF\xBF\xBD end"},
      {"\xFF\xFE", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"over\xC0\xAFlong", "over\xEF\xBF\xBD\xEF\xBF\xBDlong"},
      {"surrogate \xED\xA0\x80", "surrogate \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {std::string("nul\0byte", 8), "nulbyte"},
      {"tab\there\r\nnext", "tab here\nnext"},
      {"cut \xE6\x97", "cut \xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  for (const Row& r : rows) EXPECT_EQ(Utf8::Sanitize(r.in), r.out) << r.in;
}

TEST(Utf8, CountsAndRemovesWholeCodePoints) {
  std::string s = "añ日🙂";
  EXPECT_EQ(Utf8::CountCodePoints(s), 4u);
  // The characters take 1, 2, 3 and 4 bytes, so the first two end at byte 3, and a count past the
  // end gives the full 10.
  EXPECT_EQ(Utf8::PrefixBytes(s, 2), 3u);
  EXPECT_EQ(Utf8::PrefixBytes(s, 99), s.size());
  ASSERT_TRUE(Utf8::PopBack(s));
  EXPECT_EQ(s, "añ日");
  ASSERT_TRUE(Utf8::PopBack(s));
  EXPECT_EQ(s, "añ");
  std::string empty;
  EXPECT_FALSE(Utf8::PopBack(empty));
}

}  // namespace
}  // namespace rp

/*
 * Draws UI texts in a test world and checks what comes out: pixel colours, line counts, sizes and
 * the quad put on screen. A test places labels under one canvas, sets their properties, runs a
 * frame so that they are laid out and drawn, and then reads the image and metrics. Reading before
 * that frame would show the earlier state. On the fixture's 1920 × 1080 screen one canvas unit is
 * one pixel, which is why box sizes compare directly with metrics.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Fonts.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/UiTesting.h"

namespace rp {
namespace {

// With no match minX stays above maxX; the first match replaces both starting values.
struct PixelCount {
  int count = 0;
  int minX = 1 << 30;
  int maxX = -1;
};

// Pixels of the picture that are mostly opaque and pass `match` on their colour.
template <class Match>
PixelCount Count(const ImageRGBA& image, Match match) {
  PixelCount c;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // Rows are stored one after another, four bytes a pixel. The cast makes the index arithmetic
      // run in size_t.
      const std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
      // Leaves out the more transparent pixels at letter edges, which would muddy the colour
      // counts.
      if (p[3] > 200 && match(p[0], p[1], p[2])) {
        ++c.count;
        c.minX = std::min(c.minX, x);
        c.maxX = std::max(c.maxX, x);
      }
    }
  }
  return c;
}

// These colour tests leave a gap between 40 and 220, so a pixel passes at most one of them and a
// halfway blend passes none.
bool White(int r, int g, int b) {
  return r > 220 && g > 220 && b > 220;
}
bool Yellow(int r, int g, int b) {
  return r > 220 && g > 220 && b < 40;
}
bool Magenta(int r, int g, int b) {
  return r > 220 && g < 40 && b > 220;
}
bool Black(int r, int g, int b) {
  return r < 40 && g < 40 && b < 40;
}

class TextRenderTest : public test::UiFixture {
 protected:
  void SetUp() override {
    setScreen(1920, 1080);
    hud = ui.canvas("HUD");
  }
  Text* label(const std::string& content, Vector2 size = {600, 120}, float fontSize = 48) {
    return ui.text(hud, content, {Anchor::Center, {0, 0}, size}, fontSize);
  }
  // Returns a reference to the picture the text holds, not a copy, so read it before a later frame
  // redraws that text.
  const ImageRGBA& drawn(Text* t) {
    world.frames(1);
    EXPECT_TRUE(t->renderedImage()) << t->text;
    return *t->renderedImage();
  }
  Canvas* hud = nullptr;
};

TEST_F(TextRenderTest, AColourTagPaintsItsLettersInThatColour) {
  const ImageRGBA& yellow = drawn(label("<color=yellow>X</color>"));
  EXPECT_GT(Count(yellow, Yellow).count, 50);
  EXPECT_EQ(Count(yellow, White).count, 0);

  Text* mixed = label("W<color=#FF00FF>M</color>");
  const ImageRGBA& image = drawn(mixed);
  const PixelCount white = Count(image, White);
  const PixelCount magenta = Count(image, Magenta);
  EXPECT_GT(white.count, 50);
  EXPECT_GT(magenta.count, 50);
  // The strict comparison with + 2 lets the W reach one column past the M's first, no more.
  EXPECT_LT(white.maxX, magenta.minX + 2);  // the M comes after the W
}

TEST_F(TextRenderTest, TheGoldBonusTextIsGoldAcrossBothLines) {
  Text* bonus = label("<color=#ffdc30>Time-X2\n15 Min</color>", {600, 200});
  const ImageRGBA& image = drawn(bonus);
  EXPECT_EQ(bonus->renderedMetrics().lineCount, 2);
  // The tag colour is 255, 220, 48; the window leaves some room around it, and white fails on
  // blue.
  const PixelCount gold =
      Count(image, [](int r, int g, int b) { return r > 230 && g > 200 && g < 235 && b < 80; });
  EXPECT_GT(gold.count, 200);
  EXPECT_EQ(Count(image, White).count, 0);
}

TEST_F(TextRenderTest, TheSizeFollowsTheScreen) {
  setScreen(1280, 720);
  Text* t = label("Level 12", {600, 120}, 48);
  world.frames(1);
  // The canvas scales with the screen: 1280 / 1920 is two thirds, so size 48 becomes 32 pixels.
  EXPECT_EQ(t->renderedPixelSize(), 32);
  const ScreenQuad* q = quadWithImage(t->renderedImage());
  ASSERT_NE(q, nullptr);
  EXPECT_FLOAT_EQ(q->width, static_cast<float>(t->renderedImage()->width));  // drawn at its own pixel size
  // A whole-pixel position together with the matching width maps picture columns one to one onto
  // the screen.
  EXPECT_FLOAT_EQ(q->x, std::round(q->x));
}

TEST_F(TextRenderTest, ThePictureIsRedrawnOnlyWhenWhatShowsChanges) {
  Text* gold = label("1200");
  world.frames(1);
  const auto image = gold->renderedImage();
  // Copied as a number, because the same picture is redrawn in place and its version moves on.
  const std::uint32_t first = image->version;
  gold->rect()->anchoredPosition = {300, 100};  // moving is not redrawing
  world.frames(3);
  EXPECT_EQ(gold->renderedImage()->version, first);
  EXPECT_EQ(gold->renderedImage(), image);

  gold->text = "1250";
  world.frames(1);
  EXPECT_EQ(gold->renderedImage()->version, first + 1);
  EXPECT_EQ(gold->renderedImage()->id, image->id);  // the same picture, new pixels
  gold->color = Color::Rgb(255, 0, 0);
  // Two frames but one step of the version: the second frame finds nothing changed.
  world.frames(2);
  EXPECT_EQ(gold->renderedImage()->version, first + 2);
}

TEST_F(TextRenderTest, LongTextWrapsInsideItsWidthOrRunsOnWhenToldTo) {
  const std::string words = "Income Will Be Collected For Maximum Of 8 Hours.";
  Text* wrapped = label(words, {400, 400}, 40);
  Text* overflow = label(words, {400, 400}, 40);
  overflow->horizontalOverflow = HorizontalWrapMode::Overflow;
  world.frames(1);
  EXPECT_GE(wrapped->renderedMetrics().lineCount, 3);
  EXPECT_LE(wrapped->renderedMetrics().width, 400);
  EXPECT_EQ(overflow->renderedMetrics().lineCount, 1);
  EXPECT_GT(overflow->renderedMetrics().width, 400);

  // A word with no space in it is cut between letters rather than left sticking out.
  Text* word = label(std::string(80, 'W'), {300, 600}, 40);
  // 180 characters in 420 bytes, two or three each, so a cut made by bytes instead of characters
  // could land inside one.
  std::string accents;
  for (int i = 0; i < 60; ++i) accents += "éÆ日";
  Text* wide = label(accents, {300, 1000}, 40);
  world.frames(1);
  EXPECT_GE(word->renderedMetrics().lineCount, 3);
  EXPECT_LE(word->renderedMetrics().width, 300);
  EXPECT_GE(wide->renderedMetrics().lineCount, 5);
  EXPECT_LE(wide->renderedMetrics().width, 300);
}

TEST_F(TextRenderTest, ATruncatedTextKeepsTheLinesThatFitButAlwaysTheFirst) {
  // At size 40 two lines fit into 130 and a third does not; flat's box of 10 is lower than one
  // line, which is shown all the same.
  Text* tall = label("one\ntwo\nthree\nfour\nfive", {400, 130}, 40);
  Text* flat = label("one\ntwo", {400, 10}, 40);
  Text* free = label("one\ntwo\nthree\nfour\nfive", {400, 130}, 40);
  free->verticalOverflow = VerticalWrapMode::Overflow;
  world.frames(1);
  EXPECT_EQ(tall->renderedMetrics().lineCount, 2);
  EXPECT_TRUE(tall->renderedMetrics().truncated);
  EXPECT_EQ(flat->renderedMetrics().lineCount, 1);
  EXPECT_EQ(free->renderedMetrics().lineCount, 5);
}

TEST_F(TextRenderTest, BestFitShrinksLongTextOnly) {
  Text* longText = label("Watch a video to double the reward of this level", {400, 100}, 60);
  longText->bestFit = true;
  longText->bestFitMinSize = 10;
  Text* shortText = label("OK", {400, 100}, 60);
  shortText->bestFit = true;
  world.frames(1);
  // Best fit treats the text's own size as the upper limit here, so a short text stays at 60
  // despite the spare room.
  EXPECT_EQ(shortText->renderedPixelSize(), 60);
  EXPECT_LT(longText->renderedPixelSize(), 60);
  EXPECT_GE(longText->renderedPixelSize(), 10);
  EXPECT_LE(longText->renderedMetrics().height, 100);
  EXPECT_FALSE(longText->renderedMetrics().truncated);
}

// A word too wide for the box shrinks whole; it is never split over two lines that happen to fit.
TEST_F(TextRenderTest, BestFitShrinksAWordRatherThanSplitIt) {
  // At 40 the word is wider than 130, but two pieces of it would fit the height. Best fit
  // therefore has to count a broken word as not fitting.
  Text* word = label("Reload", {130, 130}, 40);
  word->bestFit = true;
  word->bestFitMinSize = 12;
  world.frames(1);
  EXPECT_FALSE(word->renderedMetrics().wordBroken);
  EXPECT_EQ(word->renderedMetrics().lineCount, 1);
  EXPECT_LE(word->renderedMetrics().width, 130);
  EXPECT_LT(word->renderedPixelSize(), 40);

  Text* plain = label("Reload", {130, 130}, 40);
  world.frames(1);
  EXPECT_TRUE(plain->renderedMetrics().wordBroken) << "without best fit the word is split, and says so";
}

// The player's text size grows each text only as far as its box allows and never below its own size.
TEST_F(TextRenderTest, ALargerTextSizeGrowsTextsThatStillFitTheirBoxes) {
  // An expected size of 0 means that no exact size is checked; the bounds on width, height and
  // truncation still are.
  struct Case {
    const char* text;
    Vector2 box;
    bool bestFit;
    int expected;  // pixel size at 150 %
  };
  const Case cases[] = {
      {"OK", {400, 100}, false, 60},                 // room to spare: the full 150 %
      {"OK", {400, 100}, true, 60},                  // best fit grows the same way
      {"Collect the reward", {380, 120}, false, 0},  // two lines fit: grows and wraps between words
      {"Watch a video to double the reward of this level", {400, 100}, true, 0},  // shrinks as before
  };
  world.engine().system<UiSystem>().setTextScale(1.5f);
  for (const Case& c : cases) {
    Text* t = label(c.text, c.box, 40);
    t->bestFit = c.bestFit;
    t->bestFitMinSize = 10;
    world.frames(1);
    const TextMetrics& m = t->renderedMetrics();
    if (c.expected > 0) {
      EXPECT_EQ(t->renderedPixelSize(), c.expected) << c.text;
    }
    EXPECT_LE(m.width, static_cast<int>(c.box.x)) << c.text;
    EXPECT_LE(m.height, static_cast<int>(c.box.y)) << c.text;
    EXPECT_FALSE(m.truncated) << c.text;
    // Growth must not be bought with a split word; at 40 or below a split is not checked.
    if (t->renderedPixelSize() > 40) {
      EXPECT_FALSE(m.wordBroken) << c.text;
    }
    t->gameObject()->SetActive(false);
  }
  // A box that holds the text at its own size and no more keeps it there.
  world.engine().system<UiSystem>().setTextScale(1.0f);
  // Measured first in a wide box at 100 %, so that its natural width is known. The box then
  // shrinks to that width plus 1, which leaves no room for larger letters, and the size must stay
  // 40 at 150 %.
  Text* tight = label("Research", {1000, 100}, 40);
  world.frames(1);
  tight->rect()->setSize({static_cast<float>(tight->renderedMetrics().width) + 1.0f, 100.0f});
  world.engine().system<UiSystem>().setTextScale(1.5f);
  world.frames(1);
  EXPECT_EQ(tight->renderedPixelSize(), 40);

  Text* wraps = label("Collect the reward", {380, 120}, 40);
  world.frames(1);
  EXPECT_GT(wraps->renderedPixelSize(), 40);
  EXPECT_EQ(wraps->renderedMetrics().lineCount, 2);

  // Back to 100 %: the same text is drawn again at its own size.
  world.engine().system<UiSystem>().setTextScale(1.0f);
  // The scale alone changed here, so the text has to notice that and redraw.
  world.frames(1);
  EXPECT_EQ(wraps->renderedPixelSize(), 40);
}

TEST_F(TextRenderTest, NineWayAlignmentPlacesTheBlockInsideTheRectangle) {
  struct Case {
    TextAnchor anchor;
    float ax;  // 0 left, 0.5 centre, 1 right
    float ay;  // 0 top, 0.5 middle, 1 bottom (overlay rows count down)
  };
  const Case cases[] = {{TextAnchor::UpperLeft, 0, 0},          {TextAnchor::UpperCenter, 0.5f, 0},
                        {TextAnchor::UpperRight, 1, 0},         {TextAnchor::MiddleLeft, 0, 0.5f},
                        {TextAnchor::MiddleCenter, 0.5f, 0.5f}, {TextAnchor::MiddleRight, 1, 0.5f},
                        {TextAnchor::LowerLeft, 0, 1},          {TextAnchor::LowerCenter, 0.5f, 1},
                        {TextAnchor::LowerRight, 1, 1}};
  // The offset is a share of the free space: a picture 100 wide starts at 560, 910 or 1260 for ax
  // 0, 0.5 or 1. One pixel of tolerance covers rounding to whole pixels.
  for (const Case& c : cases) {
    Text* t = label("Gold", {800, 400}, 40);
    t->alignment = c.anchor;
    world.frames(1);
    const ScreenQuad* q = quadWithImage(t->renderedImage());
    ASSERT_NE(q, nullptr);
    // The rectangle is 800 × 400 at the screen centre: left 560, top 340.
    EXPECT_NEAR(q->x, 560 + (800 - q->width) * c.ax, 1.0f) << static_cast<int>(c.anchor);
    EXPECT_NEAR(q->y, 340 + (400 - q->height) * c.ay, 1.0f) << static_cast<int>(c.anchor);
    Object::Destroy(t->gameObject());
  }
}

TEST_F(TextRenderTest, AnOutlineRimsTheLettersInBlack) {
  Text* plain = label("Boss");
  Text* rimmed = label("Boss");
  rimmed->outline = 3;
  world.frames(1);
  const ImageRGBA& a = *plain->renderedImage();
  const ImageRGBA& b = *rimmed->renderedImage();
  // An outline of 3 adds 3 pixels on each side, hence 6 in both directions. The plain text has no
  // black at all, so black in the other picture comes from the rim.
  EXPECT_EQ(b.width, a.width + 6);
  EXPECT_EQ(b.height, a.height + 6);
  EXPECT_EQ(Count(a, Black).count, 0);
  EXPECT_GT(Count(b, Black).count, 100);
  EXPECT_GT(Count(b, White).count, Count(a, White).count / 2);  // the fill stays on top
}

TEST_F(TextRenderTest, AccentedAndWideTextDrawsWithoutSurprises) {
  Text* names = label("Ærø Ñandú Łódź Ğüç 日本", {1200, 120}, 40);
  Text* broken = label("bad \xC3 bytes \xFF and \x01 controls", {1200, 120}, 40);
  Text* empty = label("", {400, 100}, 40);
  world.frames(1);
  EXPECT_GT(Count(*names->renderedImage(), White).count, 300);
  EXPECT_EQ(names->renderedMetrics().lineCount, 1);
  EXPECT_GT(Count(*broken->renderedImage(), White).count, 300);
  // An empty text still has an image, of width 0, but puts no quad on the screen.
  EXPECT_EQ(empty->renderedImage()->width, 0);
  EXPECT_EQ(quadWithImage(empty->renderedImage()), nullptr);
}

TEST_F(TextRenderTest, HugeTextIsCutWithAWarning) {
  test::LogCapture log;
  std::string book;
  // 5000 × 10 gives 50,000 characters, well over the 16,384 named in the warning.
  for (int i = 0; i < 5000; ++i) book += "gold gems ";
  Text* t = label(book, {1800, 1000}, 30);
  world.frames(1);
  EXPECT_TRUE(log.contains("cut to 16384"));
  EXPECT_LE(t->renderedImage()->height, 1000);
  EXPECT_TRUE(t->renderedMetrics().truncated);
}

TEST_F(TextRenderTest, AMissingFontLeavesTextsBlankWithOneLogLine) {
  test::LogCapture log;
  world.engine().system<Fonts>().setFontFiles("/nonexistent/Regular.ttf", "/nonexistent/Bold.ttf");
  Text* t = label("Level 1");
  // Three frames, so that a failure reported on each of them would give three lines instead of
  // one. A line about the bold file alone would not count, since its path lacks the searched name.
  world.frames(3);
  EXPECT_TRUE(log.contains("cannot read the font file /nonexistent/Regular.ttf"));
  int lines = 0;
  for (const auto& l : log.lines()) lines += l.find("Regular.ttf") != std::string::npos ? 1 : 0;
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(quadWithImage(t->renderedImage()), nullptr);
}

}  // namespace
}  // namespace rp

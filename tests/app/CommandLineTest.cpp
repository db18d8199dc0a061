/*
 * Feeds argument lists to CommandLine::Parse and checks the fields that come back: what each
 * option sets, what holds when it is left out, and which values are refused. A refusal shows as ok
 * being false, and where the exit code is checked too it must not be 0. Each case parses afresh,
 * so no case depends on another.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace rp {
namespace {

// Puts the program name in front, since parsing expects it as argv[0]. The pointers are good only
// until this returns.
CommandLine Parse(std::vector<std::string> args) {
  args.insert(args.begin(), "ramparto");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return CommandLine::Parse(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLineTest, AScreenshotIsTakenAfterTheGivenGameSeconds) {
  const CommandLine c = Parse({"--screenshot", "docs/field.png", "--after", "2.5"});
  ASSERT_TRUE(c.ok);
  EXPECT_EQ(c.screenshot, "docs/field.png");
  EXPECT_DOUBLE_EQ(c.screenshotAfter, 2.5);
  EXPECT_FALSE(c.colourVision);
  EXPECT_TRUE(Parse({"--screenshot", "a.png", "--colour-vision"}).colourVision);
}

TEST(CommandLineTest, WithoutAScreenshotNoneIsTakenAndTheDelayDefaultsToOneSecond) {
  const CommandLine c = Parse({});
  ASSERT_TRUE(c.ok);
  EXPECT_TRUE(c.screenshot.empty());
  EXPECT_DOUBLE_EQ(c.screenshotAfter, 1.0);
}

TEST(CommandLineTest, ANegativeDelayIsRefused) {
  const CommandLine c = Parse({"--screenshot", "a.png", "--after", "-1"});
  EXPECT_FALSE(c.ok);
  EXPECT_NE(c.exitCode, 0);
}

TEST(CommandLineTest, AutoplayTakesTheNumberOfLevels) {
  const CommandLine c = Parse({"--headless", "--autoplay", "--levels", "5"});
  ASSERT_TRUE(c.ok);
  EXPECT_TRUE(c.autoplay);
  EXPECT_EQ(c.levels, 5);
  // The flag tells a given --seconds from an absent one; --levels alone must not set it.
  EXPECT_FALSE(c.secondsGiven);
  EXPECT_EQ(Parse({"--autoplay"}).levels, 1);
  EXPECT_FALSE(Parse({"--autoplay", "--levels", "0"}).ok);
  EXPECT_FALSE(c.noBuy) << "the autoplayer buys unless told not to";
  EXPECT_TRUE(Parse({"--autoplay", "--no-buy"}).noBuy);
}

TEST(CommandLineTest, OnlyKnownScreensCanBeOpened) {
  EXPECT_EQ(Parse({"--open", "win"}).open, "win");
  // An unknown screen name fails the whole parse instead of being dropped.
  EXPECT_FALSE(Parse({"--open", "shop"}).ok);
}

TEST(CommandLineTest, AimTakesAFieldPointAndFireIsAFlag) {
  const CommandLine c = Parse({"--aim", "20.5,-3", "--fire"});
  ASSERT_TRUE(c.ok);
  ASSERT_TRUE(c.aim.has_value());
  EXPECT_FLOAT_EQ(c.aim->first, 20.5f);
  EXPECT_FLOAT_EQ(c.aim->second, -3.0f);
  EXPECT_TRUE(c.fire);
  EXPECT_FALSE(Parse({}).aim.has_value());
  EXPECT_FALSE(Parse({"--aim", "20"}).ok) << "one number is not a point";
  EXPECT_FALSE(Parse({"--aim", "a,b"}).ok);
}

// A number that is no number would hold a run forever (--after nan), lift the give-up limit (--seconds
// nan) or send the marker nowhere; every number option refuses it.
TEST(CommandLineTest, NotANumberAndInfinitiesAreRefusedByEveryNumberOption) {
  // The overflows differ: 1e999 is too large even for a double, while 1e39 is a finite double that
  // exceeds the largest float, about 3.4e38.
  const std::vector<std::vector<std::string>> lines = {
      {"--after", "nan"},   {"--after", "inf"},        {"--after", "1e999"},
      {"--seconds", "nan"}, {"--seconds", "infinity"}, {"--seconds", "NaN"},
      {"--aim", "nan,20"},  {"--aim", "20,-inf"},      {"--aim", "1e39,20"},  // beyond a float
  };
  for (const auto& line : lines) {
    const CommandLine c = Parse(line);
    EXPECT_FALSE(c.ok) << line[0] << " " << line[1];
    EXPECT_NE(c.exitCode, 0) << line[0] << " " << line[1];
  }
  // Guards against refusing too much: a leading minus and exponents are valid, and this aim reads
  // as -1000 and 35.
  EXPECT_TRUE(Parse({"--seconds", "1e6", "--after", "0", "--aim", "-1e3,3.5e1"}).ok)
      << "large and plain numbers pass";
}

TEST(CommandLineTest, SizeSetsTheWindowWidthAndHeight) {
  const CommandLine c = Parse({"--size", "2400x1080"});
  ASSERT_TRUE(c.ok);
  EXPECT_EQ(c.width, 2400);
  EXPECT_EQ(c.height, 1080);
  // A width of 0 means that no size was asked for.
  EXPECT_EQ(Parse({}).width, 0);
}

TEST(CommandLineTest, AMalformedOrUnopenableSizeIsRefused) {
  // "24OOx1080" holds two letters O instead of zeros. "10x10" and "99999x1080" are well formed and
  // fail on their range alone.
  for (const char* size :
       {"2400", "2400x", "x1080", "2400x1080x3", "24OOx1080", "10x10", "99999x1080", "-5x100"}) {
    const CommandLine c = Parse({"--size", size});
    EXPECT_FALSE(c.ok) << size;
  }
}

}  // namespace
}  // namespace rp

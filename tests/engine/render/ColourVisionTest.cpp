/*
 * Checks the simulated views of colour-vision deficiencies by measuring colour differences with
 * DeltaE. Greys must survive every simulation, chosen pairs must move close together in the view
 * that confuses them, and the PNG files written for a screenshot must hold the same colours as
 * Simulate gives for single pixels. The tests loop over ColourVision::kDeficiencies, so an entry
 * added there is exercised too.
 */
#include <gtest/gtest.h>

#include "engine/render/ColourVision.h"
#include "engine/render/ImageFile.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

using Deficiency = ColourVision::Deficiency;

TEST(ColourVisionTest, GreysLookTheSameInEveryView) {
  for (const std::uint8_t v : {0, 60, 128, 200, 255})
    for (const Deficiency d : ColourVision::kDeficiencies) {
      const Color grey = Color::Rgb(v, v, v);
      EXPECT_LT(ColourVision::DeltaE(ColourVision::Simulate(grey, d), grey), 1.0f) << int(v);
    }
  // Fixes the scale of the measure: black to white is 100, so the limit of 1 used for greys is a
  // hundredth of the full range.
  EXPECT_NEAR(ColourVision::DeltaE(Color::Rgb(0, 0, 0), Color::Rgb(255, 255, 255)), 100.0f, 0.1f);
}

// Pairs that each deficiency is known to confuse run together in its view and only there.
TEST(ColourVisionTest, EachDeficiencyConfusesItsOwnColours) {
  struct Case {
    Color a, b;
    Deficiency confusedBy;
  };
  const Case cases[] = {
      {Color::Rgb(200, 80, 40), Color::Rgb(110, 130, 40), Deficiency::Protanopia},    // rust and olive
      {Color::Rgb(200, 80, 40), Color::Rgb(110, 130, 40), Deficiency::Deuteranopia},  // the same
      {Color::Rgb(130, 130, 255), Color::Rgb(90, 170, 170), Deficiency::Tritanopia},  // lilac and teal
  };
  for (const Case& c : cases) {
    const float normal = ColourVision::DeltaE(c.a, c.b);
    for (const Deficiency d : ColourVision::kDeficiencies) {
      const float seen = ColourVision::DeltaE(ColourVision::Simulate(c.a, d), ColourVision::Simulate(c.b, d));
      if (d == c.confusedBy) {
        // The pair has to lose at least 65% of its normal difference; a pair 40 apart, for
        // example, must come out below 14.
        EXPECT_LT(seen, normal * 0.35f) << ColourVision::Name(d);
      } else if (c.confusedBy == Deficiency::Tritanopia) {
        // Only the lilac and teal row is checked in the other views. Rust and olive are listed for
        // two deficiencies, so demanding that the pair stays apart in every other view would
        // contradict the neighbouring row.
        EXPECT_GT(seen, normal * 0.6f) << ColourVision::Name(d);
      }
    }
  }
}

TEST(ColourVisionTest, SimulatedViewsAreWrittenBesideTheScreenshot) {
  test::TempDir dir;
  ImageRGBA picture;
  picture.width = 2;
  picture.height = 1;
  // Two RGBA pixels, one opaque and one with alpha 128, so that a lost or overwritten alpha shows
  // up.
  picture.pixels = {255, 0, 0, 255, 18, 255, 0, 128};
  ASSERT_TRUE(ImageFile::WritePng(picture, dir.path() / "shot.png"));
  ASSERT_TRUE(ColourVision::WriteSimulatedViews(dir.path() / "shot.png"));
  for (const Deficiency d : ColourVision::kDeficiencies) {
    const auto view =
        ImageFile::ReadPng(dir.path() / ("shot-" + std::string(ColourVision::Name(d)) + ".png"));
    ASSERT_TRUE(view.has_value()) << ColourVision::Name(d);
    const auto& px = view->rgba();
    // Two pixels of four bytes each. The check stops the test before the loop could index past the
    // end of a shorter picture.
    ASSERT_EQ(px.size(), 8u);
    for (int i = 0; i < 2; ++i) {
      const Color expected = ColourVision::Simulate(
          Color::Rgb(picture.pixels[i * 4], picture.pixels[i * 4 + 1], picture.pixels[i * 4 + 2]), d);
      const Color got = Color::Rgb(px[i * 4], px[i * 4 + 1], px[i * 4 + 2]);
      // Compared with a small tolerance and not for equality, because the file holds whole 8-bit
      // channels and the simulated colour can fall between two of them.
      EXPECT_LT(ColourVision::DeltaE(got, expected), 1.0f) << ColourVision::Name(d) << " pixel " << i;
      EXPECT_EQ(px[i * 4 + 3], picture.pixels[i * 4 + 3]) << "alpha is kept";
    }
  }
  // A source picture that cannot be read is reported through the return value.
  EXPECT_FALSE(ColourVision::WriteSimulatedViews(dir.path() / "missing.png"));
}

}  // namespace
}  // namespace rp

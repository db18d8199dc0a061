#include <gtest/gtest.h>

#include "engine/render/Display.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

struct Surface {
  int width;
  int height;
  int viewHeight;
  float offsetY;
};

// A landscape surface is the view itself; a portrait one shows a 16:9 band across its middle.
TEST(DisplayTest, ATallSurfaceIsLetterboxedToALandscapeBand) {
  test::TestWorld world;
  Display& display = world.engine().system<Display>();
  for (const Surface s : {Surface{2400, 1080, 1080, 0.0f}, Surface{2048, 1536, 1536, 0.0f},
                          Surface{1080, 1920, 607, 656.0f}, Surface{720, 1280, 405, 437.0f}}) {
    display.setSize(s.width, s.height);
    EXPECT_EQ(display.width(), s.width);
    EXPECT_EQ(display.height(), s.viewHeight) << s.width << "x" << s.height;
    EXPECT_FLOAT_EQ(display.viewOffset().y, s.offsetY);
    EXPECT_EQ(display.letterboxed(), s.height > s.width);
    EXPECT_EQ(display.surfaceHeight(), s.height);
  }
}

}  // namespace
}  // namespace rp

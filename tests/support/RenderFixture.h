#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "tests/support/TestWorld.h"

namespace rp::test {

// A hidden window of `width` × `height` for drawing tests, no vsync, one pixel per window unit.
std::unique_ptr<Window> OpenTestWindow(int width, int height, int msaaSamples = 4, GlApi api = GlApi::Auto);

// A small hidden window whose GL context the renderer draws into. Tests run it through SDL's offscreen
// driver (no display needed); a machine without GL fails these tests rather than skipping them.
class RenderFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 160;
  static constexpr int kHeight = 120;

  void SetUp() override { openWindow(GlApi::Auto); }
  void TearDown() override { EXPECT_FALSE(log.contains("GL error")) << "the renderer made a GL error"; }
  void openWindow(GlApi api);

  Renderer& renderer() { return world.engine().system<Renderer>(); }
  // A camera at `position` looking at `target`, tagged as the main camera.
  Camera* addCamera(const Vector3& position, const Vector3& target, Color background = Color{0, 0, 0, 1});
  // Draws one frame and reads it back.
  ImageRGBA render();

  TestWorld world;
  LogCapture log;
  std::unique_ptr<Window> window;
};

// One pixel of a picture read back from the GPU.
struct Pixel {
  int r = 0, g = 0, b = 0, a = 0;
  int brightness() const { return r + g + b; }
};
// x, y from the top left.
Pixel PixelAt(const ImageRGBA& image, int x, int y);
// The pixel under a screen point of Camera conventions (pixels from the bottom left).
Pixel PixelAtScreen(const ImageRGBA& image, const Vector3& screen);
// Within `tolerance` per channel.
bool Near(const Pixel& p, Color c, int tolerance = 2);

}  // namespace rp::test

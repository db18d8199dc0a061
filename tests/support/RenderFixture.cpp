/*
 * Opens hidden windows, places a camera in the test world and turns a drawn frame into pixels that
 * tests can compare. render steps the world once and then captures the frame, so scene changes
 * belong before it. PixelAtScreen converts camera coordinates and hands over to PixelAt, which
 * checks the bounds.
 */
#include "tests/support/RenderFixture.h"

#include <cmath>

namespace rp::test {

std::unique_ptr<Window> OpenTestWindow(int width, int height, int msaaSamples, GlApi api) {
  WindowOptions options;
  options.width = width;
  options.height = height;
  options.hidden = true;
  options.vsync = false;
  options.msaaSamples = msaaSamples;
  options.highDpi = false;
  options.api = api;
  return Window::Open(options);
}

void RenderFixture::openWindow(GlApi api) {
  // The old window goes before the new one is opened, so two never exist side by side.
  window.reset();
  window =
      OpenTestWindow(kWidth, kHeight, 0, api);  // no MSAA: hard edges, a pixel is one surface or the other
  ASSERT_TRUE(window) << "cannot open a GL window: " << Window::LastError();
  ASSERT_TRUE(renderer().attach(*window));
}

Camera* RenderFixture::addCamera(const Vector3& position, const Vector3& target, Color background) {
  GameObject* object = GameObject::Create("Main Camera");
  object->setTag("MainCamera");
  object->transform()->setPosition(position);
  object->transform()->LookAt(target);
  auto* camera = object->AddComponent<Camera>();
  camera->backgroundColor = background;
  return camera;
}

ImageRGBA RenderFixture::render() {
  world.frames(1);
  return renderer().captureFrame();
}

Pixel PixelAt(const ImageRGBA& image, int x, int y) {
  if (x < 0 || y < 0 || x >= image.width || y >= image.height) {
    // The failure is recorded but the test goes on, with an all-zero pixel as the result.
    ADD_FAILURE() << "pixel " << x << "," << y << " is outside the " << image.width << "x" << image.height
                  << " picture";
    return {};
  }
  // Four bytes per pixel, row after row: in a picture 160 wide, pixel (2, 1) starts at byte (160 +
  // 2) * 4 = 648.
  const std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

Pixel PixelAtScreen(const ImageRGBA& image, const Vector3& screen) {
  const int x = static_cast<int>(std::floor(screen.x));
  // Flips the vertical axis: with a height of 120, a screen y of 0.5 is row 119 and 119.5 is row
  // 0.
  const int y = image.height - 1 - static_cast<int>(std::floor(screen.y));
  return PixelAt(image, x, y);
}

bool Near(const Pixel& p, Color c, int tolerance) {
  auto close = [&](int v, float f) {
    // A channel of 0.5 becomes 128, so a tolerance of 2 accepts 126 to 130. Alpha is not compared.
    return std::abs(v - static_cast<int>(std::lround(f * 255.0f))) <= tolerance;
  };
  return close(p.r, c.r) && close(p.g, c.g) && close(p.b, c.b);
}

}  // namespace rp::test

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"

namespace rp {

class Engine;

// A picture in memory, 8-bit RGBA rows from the top. Sprites and rendered text are these; the renderer
// uploads one to the GPU once per (id, version).
struct ImageRGBA {
  int width = 0;
  int height = 0;
  // width * height * 4. A picture with a painter has none until something reads them (rgba()): the
  // icons of screens nobody opens, and every picture of a run that draws nothing, are never painted.
  mutable std::vector<std::uint8_t> pixels;
  mutable std::function<void(std::vector<std::uint8_t>&)> painter;
  // The pixels, painted first if they are still to be.
  const std::vector<std::uint8_t>& rgba() const {
    if (painter) std::exchange(painter, nullptr)(pixels);
    return pixels;
  }
  std::uint64_t id = NextId();
  std::uint32_t version = 0;  // raise after changing the pixels
  // A sliced picture (panels, buttons): these edges, in pixels, are drawn at their own size and only
  // the parts between them stretch, so a small picture serves a rectangle of any size.
  struct Border {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool any() const { return left > 0 || top > 0 || right > 0 || bottom > 0; }
  };
  Border border;

  static std::uint64_t NextId();
};

enum class FillMethod { None, Horizontal, Radial360 };

// One rectangle of the screen-space layer, in window pixels with the origin at the top left.
struct ScreenQuad {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  Color color;                             // tints the image, or the fill colour without one
  std::shared_ptr<const ImageRGBA> image;  // may be empty: a plain coloured rectangle
  Vector4 uv{0.0f, 0.0f, 1.0f, 1.0f};      // u0, v0, u1, v1 of the image (v from the top)
  FillMethod fill = FillMethod::None;
  float fillAmount = 1.0f;       // 0…1 of the rectangle shown
  bool fillClockwise = true;     // radial: from the top, clockwise
  float rotationDegrees = 0.0f;  // about the rectangle's centre, counter-clockwise on screen
};

// The screen: its size in pixels and the screen-space layer drawn over the 3D view each frame. The
// window keeps the size current; the UI fills the layer before the renderer draws it.
//
// The game is landscape: on a surface taller than wide the view is a 16:9 band across its middle, with
// bars above and below, rather than a layout squeezed out of shape. width() and height() are the view's;
// everything drawn and every pointer position is in view pixels.
class Display : public EngineSystem {
 public:
  explicit Display(Engine& /*engine*/) {}

  int width() const { return width_; }
  int height() const { return height_; }
  // The whole drawable surface, and where the view's bottom-left corner sits on it (pixels, y up).
  int surfaceWidth() const { return surfaceWidth_; }
  int surfaceHeight() const { return surfaceHeight_; }
  Vector2 viewOffset() const { return viewOffset_; }
  bool letterboxed() const { return surfaceHeight_ > surfaceWidth_; }
  // The surface's size; the view follows.
  void setSize(int width, int height);

  // Cleared at the start of every frame; the UI appends in draw order, back to front.
  std::vector<ScreenQuad>& overlay() { return overlay_; }
  const std::vector<ScreenQuad>& overlay() const { return overlay_; }

  int order() const override { return -1000; }
  void onFrameStart() override { overlay_.clear(); }

 private:
  int width_ = 1920;
  int height_ = 1080;
  int surfaceWidth_ = 1920;
  int surfaceHeight_ = 1080;
  Vector2 viewOffset_{0.0f, 0.0f};
  std::vector<ScreenQuad> overlay_;
};

}  // namespace rp

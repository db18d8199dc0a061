#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/platform/FramePacer.h"
#include "engine/render/GraphicsContext.h"

struct SDL_Window;
union SDL_Event;

namespace rp {

enum class GlApi { Auto, Gles, Desktop };

struct WindowOptions {
  std::string title = "Ramparto";
  int width = 1280;  // landscape, in window units
  int height = 720;
  bool resizable = true;
  bool highDpi = true;
  bool vsync = true;
  bool hidden = false;
  int msaaSamples = 4;       // 0 for none; a context that refuses them is made without
  GlApi api = GlApi::Auto;   // Auto: OpenGL ES 3.0, else desktop OpenGL 3.3 core
  int framesPerSecond = 60;  // pacing when the swap does not wait for the display
  // SDL video driver to use ("offscreen" draws with no display); empty leaves the choice to SDL and
  // SDL_VIDEODRIVER. Only the first window of a run can choose.
  std::string videoDriver;
};

// The game's window over SDL2 with its OpenGL context. Works on a desktop, under Xvfb and with no
// display at all through SDL_VIDEODRIVER=offscreen. It attaches to nothing by itself: hand it to
// Renderer::attach. Reading the event queue belongs to the input system; the window only watches for
// what it needs (close requests and the screenshot key) without taking events off the queue.
class Window final : public GraphicsContext {
 public:
  // Null when no window or context can be made (the reason in LastError() and the log).
  static std::unique_ptr<Window> Open(const WindowOptions& options = {});
  static const std::string& LastError();
  // Whether SDL can be expected to open a window here: a video driver chosen explicitly, or an X11
  // or Wayland display.
  static bool DisplayAvailable();

  ~Window() override;

  SDL_Window* sdlWindow() const { return window_; }
  std::uint32_t id() const { return id_; }
  // Window size in window units; the drawable size is in pixels.
  int width() const;
  int height() const;
  int drawableWidth() const override;
  int drawableHeight() const override;
  // Drawable pixels per window unit (2 on a typical high-density screen).
  float pixelScale() const;
  // A pointer position from SDL (window units from the top left) as a Camera screen point (drawable
  // pixels from the bottom left) and as a point of the Display's overlay (drawable pixels from the top left).
  Vector2 screenPoint(float windowX, float windowY) const;
  Vector2 overlayPoint(float windowX, float windowY) const;

  bool isGles() const override { return gles_; }
  void makeCurrent() override;
  void* procAddress(const char* name) const override;
  bool vsync() const { return vsync_; }

  // Shows the drawn frame, then paces to the target rate when the display does not.
  void present();
  // Seconds the last present() spent in the buffer swap itself (the pacing sleep left out).
  double lastSwapSeconds() const { return lastSwapSeconds_; }
  // The rate present() holds to when the swap does not wait for the display.
  void setFramesPerSecond(int framesPerSecond);
  // The refresh rate of the display the window is on; 0 when SDL does not know it.
  int displayRate() const;
  // For running with no input system: pulls the operating system's events in and empties the queue.
  void drainEvents();
  bool closeRequested() const { return closeRequested_; }
  // F12 presses since the last call.
  int takeScreenshotKeyPresses() { return screenshotKeys_.exchange(0); }

 private:
  Window() = default;
  static int Watch(void* self, SDL_Event* event);

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::uint32_t id_ = 0;
  bool gles_ = true;
  bool vsync_ = false;
  bool watching_ = false;
  double lastSwapSeconds_ = 0.0;
  std::unique_ptr<FramePacer> pacer_;
  std::atomic<bool> closeRequested_{false};
  std::atomic<int> screenshotKeys_{0};
};

}  // namespace rp
